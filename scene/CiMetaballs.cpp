// CiMetaballs: ball placement, the field, and marching cubes with shared work.
#include "scene/CiMetaballs.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "app/Log.h"
#include "scene/MarchingCubesTables.h"

namespace {

constexpr double kNormalStep = 0.01;

// DrawEdges' table: room for the edges of a usual surface (a few thousand) at a low
// load; once half full, further edges are drawn without looking them up.
constexpr size_t kEdgeTableBits = 16;
constexpr size_t kEdgeTableSize = size_t{1} << kEdgeTableBits;

// Two doubles worked on at once (SSE2 on x86-64); each lane rounds exactly as the
// scalar operations would, so the sums are the same bit for bit.
using Double2 = double __attribute__((vector_size(16)));

// `value` rounded to single precision. The empty asm makes the rounding stay: g++ 12
// at -O2 drops a float rounding between two double operations when it pairs two such
// roundings into one vector operation, and the normals would then differ from Field's.
inline float Single(double value) {
    float single = static_cast<float>(value);
    asm("" : "+m"(single));
    return single;
}

// What is known of a lattice column.
constexpr uint8_t kColumnBounded = 1; // its bound was taken
constexpr uint8_t kColumnOutside = 2; // ... and every corner on it is outside
constexpr uint8_t kColumnFilled = 4;  // its values are in field_

// To unit length; left as it is where the gradient vanishes.
inline void Normalise(float n[3]) {
    const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (length != 0.0f) {
        const float inverse = 1.0f / length;
        n[0] *= inverse;
        n[1] *= inverse;
        n[2] *= inverse;
    }
}

// The emitters: `Vertex` receives every vertex with its normal once, when first met
// (its answer is the vertex's index), `operator()` every corner of every triangle.
struct GLEmit {
    uint32_t Vertex(const float*, const float*) const { return 0; }
    void operator()(const float normal[3], const float vertex[3], uint32_t) const {
        glNormal3fv(normal);
        glVertex3fv(vertex);
    }
};

// Into the vertex and index arrays, which Create made large enough for any surface of
// its grid: a vertex shared by several triangles is stored once.
struct ArrayEmit {
    float* vertices;
    uint32_t* indices;
    uint32_t vertexCount = 0;
    uint32_t indexCount = 0;
    uint32_t Vertex(const float normal[3], const float vertex[3]) {
        float* at = vertices + static_cast<size_t>(vertexCount) * CiMetaballs::kFloatsPerVertex;
        std::memcpy(at, normal, 3 * sizeof(float));
        std::memcpy(at + 3, vertex, 3 * sizeof(float));
        return vertexCount++;
    }
    void operator()(const float*, const float*, uint32_t index) { indices[indexCount++] = index; }
};

struct SinkEmit {
    CiMetaballs::VertexSink sink;
    void* context;
    uint32_t Vertex(const float*, const float*) const { return 0; }
    void operator()(const float normal[3], const float vertex[3], uint32_t) const {
        sink(context, normal, vertex);
    }
};

// The parameter t along edge e from its first corner, and the vertex there. A corner
// on a ball's centre has an infinite value (inside); interpolating with it would give
// infinity over infinity, so the vertex is put on that corner instead.
inline void EdgeVertexAt(int e, const float origin[3], float s, const float v[8], float threshold,
                         float out[3]) {
    const int c0 = kEdgeCorners[e][0];
    const int c1 = kEdgeCorners[e][1];
    const float difference = v[c1] - v[c0];
    float t;
    if (std::isinf(v[c0]))
        t = 0.0f;
    else if (std::isinf(v[c1]))
        t = 1.0f;
    else
        t = difference == 0.0f ? 0.5f : (threshold - v[c0]) / difference;
    for (int a = 0; a < 3; ++a)
        out[a] = origin[a] + s * (static_cast<float>(kCornerOffsets[c0][a]) +
                                  t * static_cast<float>(kEdgeDirections[e][a]));
}

// Empties a work buffer and gives its memory back.
template <typename T> void FreeBuffer(std::vector<T>& buffer) {
    std::vector<T>().swap(buffer);
}

} // namespace

CiMetaballs::~CiMetaballs() = default;

void CiMetaballs::ReleaseBuffers() {
    FreeBuffer(axisValues_);
    FreeBuffer(lowerIndex_);
    FreeBuffer(upperIndex_);
    FreeBuffer(lower_);
    FreeBuffer(upper_);
    FreeBuffer(squares_);
    FreeBuffer(field_);
    FreeBuffer(columns_);
    FreeBuffer(insideBits_);
    FreeBuffer(edges_);
    FreeBuffer(vertices_);
    FreeBuffer(indices_);
    FreeBuffer(lines_);
    FreeBuffer(edgeKeys_);
    FreeBuffer(edgeStamps_);
    capacity_ = 0;
}

void CiMetaballs::Create() {
    if (log)
        log->Message("OB3D: Creating CiMetaballs");
    ReleaseBuffers();
    if (gridSize <= 0 || gridSize > 256)
        return; // such a grid is drawn cube by cube
    const int g = gridSize;
    const size_t distinct = 2 * static_cast<size_t>(g);
    const size_t lattice = static_cast<size_t>(g + 1);
    axisValues_.resize(distinct);
    lowerIndex_.resize(g);
    upperIndex_.resize(g);
    lower_.resize(g);
    upper_.resize(g);
    squares_.resize(kBallCount * 3 * distinct);
    field_.resize(distinct * distinct * distinct);
    columns_.resize(distinct * distinct);
    insideBits_.resize(distinct * distinct);
    edges_.resize(3 * lattice * lattice * lattice); // zeroed: no stamp matches yet
    // A cube meets at most twelve new vertices and gives at most five triangles.
    const size_t cubes = static_cast<size_t>(g) * g * g;
    vertices_.resize(cubes * 12 * kFloatsPerVertex);
    indices_.resize(cubes * 15);
    lines_.resize(cubes * 15 * 2);
    edgeKeys_.resize(kEdgeTableSize);
    edgeStamps_.resize(kEdgeTableSize); // zeroed: no stamp matches yet
    edgeStamp_ = 0;
    stamp_ = 0;
    capacity_ = g;
}

void CiMetaballs::Delete() {
    if (log)
        log->Message("OB3D: Deleting CiMetaballs");
}

void CiMetaballs::Move(float a1, float a2, float a3) {
    for (auto& ball : balls)
        ball[0] = ball[1] = ball[2] = 0.5f;
    const double p = (std::sin(static_cast<double>(a1)) + 1.5) * 2.0 / 3.0;
    const float q = static_cast<float>((std::sin(static_cast<double>(a2)) + 1.5) * 2.0 / 3.0);
    const float r = static_cast<float>((std::sin(static_cast<double>(a3)) + 1.5) * 2.0 / 3.0);
    balls[0][0] = static_cast<float>(balls[0][0] * p);
    balls[0][1] = static_cast<float>(balls[0][1] * p);
    balls[1][1] *= q;
    balls[1][2] *= q;
    balls[2][0] *= r;
    balls[2][2] *= r;
    balls[3][0] *= q;
    balls[3][1] = static_cast<float>(balls[3][1] * p);
    balls[4][0] *= q;
    balls[4][1] *= r;
}

double CiMetaballs::Field(float x, float y, float z) const {
    double sum = 0.0;
    for (const auto& ball : balls) {
        const double dx = static_cast<double>(x) - static_cast<double>(ball[0]);
        const double dy = static_cast<double>(y) - static_cast<double>(ball[1]);
        const double dz = static_cast<double>(z) - static_cast<double>(ball[2]);
        sum += 1.0 / (dx * dx + dy * dy + dz * dz);
    }
    return sum;
}

// Down the gradient, out of the blobs; left as it is where the gradient vanishes.
void CiMetaballs::Normal(const float p[3], float n[3]) const {
    const float xMinus = static_cast<float>(p[0] - kNormalStep);
    const float xPlus = static_cast<float>(p[0] + kNormalStep);
    const float yMinus = static_cast<float>(p[1] - kNormalStep);
    const float yPlus = static_cast<float>(p[1] + kNormalStep);
    const float zMinus = static_cast<float>(p[2] - kNormalStep);
    const float zPlus = static_cast<float>(p[2] + kNormalStep);
    n[0] = static_cast<float>(Field(xMinus, p[1], p[2]) - Field(xPlus, p[1], p[2]));
    n[1] = static_cast<float>(Field(p[0], yMinus, p[2]) - Field(p[0], yPlus, p[2]));
    n[2] = static_cast<float>(Field(p[0], p[1], zMinus) - Field(p[0], p[1], zPlus));
    Normalise(n);
}

// Normal's six field values, two at a time: each pair differs only along one axis.
void CiMetaballs::SharedNormal(const float p[3], float n[3]) const {
    // The displaced coordinates are rounded to single precision, as Field receives them.
    const Double2 xPair = {Single(p[0] - kNormalStep), Single(p[0] + kNormalStep)};
    const Double2 yPair = {Single(p[1] - kNormalStep), Single(p[1] + kNormalStep)};
    const Double2 zPair = {Single(p[2] - kNormalStep), Single(p[2] + kNormalStep)};
    Double2 xSum = {0.0, 0.0};
    Double2 ySum = {0.0, 0.0};
    Double2 zSum = {0.0, 0.0};
    for (const auto& ball : balls) {
        const double bx = ball[0];
        const double by = ball[1];
        const double bz = ball[2];
        const double dx = static_cast<double>(p[0]) - bx;
        const double dy = static_cast<double>(p[1]) - by;
        const double dz = static_cast<double>(p[2]) - bz;
        const Double2 dxPair = xPair - bx;
        const Double2 dyPair = yPair - by;
        const Double2 dzPair = zPair - bz;
        // The same order as Field: (dx^2 + dy^2) + dz^2.
        xSum += 1.0 / ((dxPair * dxPair + dy * dy) + dz * dz);
        ySum += 1.0 / ((dx * dx + dyPair * dyPair) + dz * dz);
        zSum += 1.0 / ((dx * dx + dy * dy) + dzPair * dzPair);
    }
    n[0] = static_cast<float>(xSum[0] - xSum[1]);
    n[1] = static_cast<float>(ySum[0] - ySum[1]);
    n[2] = static_cast<float>(zSum[0] - zSum[1]);
    Normalise(n);
}

void CiMetaballs::Polygonise() {
    GLEmit emit;
    Dispatch(emit);
}

void CiMetaballs::Polygonise(VertexSink sink, void* context) {
    if (!sink)
        return;
    SinkEmit emit{sink, context};
    Dispatch(emit);
}

int CiMetaballs::FillArrays() {
    if (capacity_ == 0 || gridSize != capacity_)
        return 0;
    ArrayEmit emit{vertices_.data(), indices_.data()};
    PolygoniseShared(emit);
    return static_cast<int>(emit.indexCount);
}

void CiMetaballs::Draw() {
    if (capacity_ == 0 || gridSize != capacity_) {
        glBegin(GL_TRIANGLES);
        Polygonise();
        glEnd();
        return;
    }
    const int count = FillArrays();
    if (count == 0)
        return;
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glNormalPointer(GL_FLOAT, stride, vertices_.data());
    glVertexPointer(3, GL_FLOAT, stride, vertices_.data() + 3);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, indices_.data());
    glPopClientAttrib();
}

int CiMetaballs::FillEdges() {
    if (capacity_ == 0 || gridSize != capacity_)
        return 0;
    const int corners = FillArrays();
    if (++edgeStamp_ == 0) {
        std::fill(edgeStamps_.begin(), edgeStamps_.end(), 0u);
        edgeStamp_ = 1;
    }
    size_t stored = 0;
    // Whether the edge between vertices a and b is met for the first time.
    const auto firstTime = [&](uint32_t a, uint32_t b) {
        if (stored >= kEdgeTableSize / 2)
            return true;
        const uint64_t key = a < b ? (uint64_t{a} << 32 | b) : (uint64_t{b} << 32 | a);
        size_t slot = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - kEdgeTableBits));
        for (; edgeStamps_[slot] == edgeStamp_; slot = (slot + 1) & (kEdgeTableSize - 1))
            if (edgeKeys_[slot] == key)
                return false;
        edgeStamps_[slot] = edgeStamp_;
        edgeKeys_[slot] = key;
        ++stored;
        return true;
    };
    uint32_t* line = lines_.data();
    for (int t = 0; t + 2 < corners; t += 3)
        for (int k = 0; k < 3; ++k) {
            const uint32_t a = indices_[t + k];
            const uint32_t b = indices_[t + (k + 1) % 3];
            if (firstTime(a, b)) {
                line[0] = a;
                line[1] = b;
                line += 2;
            }
        }
    return static_cast<int>(line - lines_.data()) / 2;
}

int CiMetaballs::DrawEdges() {
    if (capacity_ == 0 || gridSize != capacity_) {
        Draw();
        return 0;
    }
    const int lines = FillEdges();
    if (lines == 0)
        return 0;
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glVertexPointer(3, GL_FLOAT, stride, vertices_.data() + 3);
    glEnableClientState(GL_VERTEX_ARRAY);
    glDrawElements(GL_LINES, 2 * lines, GL_UNSIGNED_INT, lines_.data());
    glPopClientAttrib();
    return lines;
}

template <typename Emit> void CiMetaballs::Dispatch(Emit& emit) {
    if (capacity_ > 0 && gridSize == capacity_)
        PolygoniseShared(emit);
    else
        PolygoniseCubeByCube(emit);
}

// Every cube on its own: the plain form, for grids the buffers were not made for.
template <typename Emit> void CiMetaballs::PolygoniseCubeByCube(Emit& emit) {
    const float s = cellSize;
    for (int i = 0; i < gridSize; ++i)
        for (int j = 0; j < gridSize; ++j)
            for (int k = 0; k < gridSize; ++k) {
                const float origin[3] = {static_cast<float>(i) * s, static_cast<float>(j) * s,
                                         static_cast<float>(k) * s};
                float v[8];
                int pattern = 0;
                for (int q = 0; q < 8; ++q) {
                    v[q] =
                        static_cast<float>(Field(origin[0] + s * static_cast<float>(kCornerOffsets[q][0]),
                                                 origin[1] + s * static_cast<float>(kCornerOffsets[q][1]),
                                                 origin[2] + s * static_cast<float>(kCornerOffsets[q][2])));
                    if (!(v[q] > threshold))
                        pattern |= 1 << q;
                }
                const int cut = kEdgeTable[pattern];
                if (!cut)
                    continue;
                float vertex[12][3];
                float normal[12][3];
                for (int e = 0; e < 12; ++e) {
                    if (!(cut & (1 << e)))
                        continue;
                    EdgeVertexAt(e, origin, s, v, threshold, vertex[e]);
                    Normal(vertex[e], normal[e]);
                }
                const int* row = kTriangleTable[pattern];
                for (int n = 0; n < 15 && row[n] != -1; n += 3)
                    for (int corner = 0; corner < 3; ++corner)
                        emit(normal[row[n + corner]], vertex[row[n + corner]], 0);
            }
}

// The sample coordinates of one axis, the squared distances to the balls along each
// axis, and nothing known of any column yet.
void CiMetaballs::PrepareLattice() {
    const int g = gridSize;
    const float s = cellSize;
    // i * s for a cube's lower face and that plus s for its upper face. In floating
    // point the upper face of cube i need not be the lower face of cube i + 1, so both
    // are kept and the distinct ones evaluated.
    int distinct = 0;
    for (int i = 0; i < g; ++i) {
        lower_[i] = static_cast<float>(i) * s;
        upper_[i] = lower_[i] + s * 1.0f;
        axisValues_[distinct++] = lower_[i];
        axisValues_[distinct++] = upper_[i];
    }
    float* const axis = axisValues_.data();
    std::sort(axis, axis + distinct);
    distinct = static_cast<int>(std::unique(axis, axis + distinct) - axis);
    for (int i = 0; i < g; ++i) {
        lowerIndex_[i] = static_cast<int>(std::lower_bound(axis, axis + distinct, lower_[i]) - axis);
        upperIndex_[i] = static_cast<int>(std::lower_bound(axis, axis + distinct, upper_[i]) - axis);
    }
    const size_t n = static_cast<size_t>(distinct);
    for (int b = 0; b < kBallCount; ++b) {
        for (int a = 0; a < 3; ++a)
            for (size_t c = 0; c < n; ++c) {
                const double d = static_cast<double>(axisValues_[c]) - static_cast<double>(balls[b][a]);
                squares_[(static_cast<size_t>(b) * 3 + a) * n + c] = d * d;
            }
        const double* z = squares_.data() + (static_cast<size_t>(b) * 3 + 2) * n;
        nearestZ_[b] = *std::min_element(z, z + n);
    }
    std::memset(columns_.data(), 0, n * n);
    distinct_ = distinct;
}

// Whether every corner on column (x, y) is outside. The bound is the field summed as
// Field sums it, with each ball's z square replaced by the smallest on the column:
// adding, dividing and rounding are monotonic, so no corner's value exceeds it.
bool CiMetaballs::ColumnIsOutside(int x, int y) {
    const size_t n = static_cast<size_t>(distinct_);
    uint8_t& known = columns_[static_cast<size_t>(x) * n + static_cast<size_t>(y)];
    if (!(known & kColumnBounded)) {
        double sum = 0.0;
        for (int b = 0; b < kBallCount; ++b) {
            const double* sq = squares_.data() + static_cast<size_t>(b) * 3 * n;
            sum += 1.0 / (sq[x] + sq[n + static_cast<size_t>(y)] + nearestZ_[b]);
        }
        known |= static_cast<float>(sum) <= threshold ? kColumnBounded | kColumnOutside : kColumnBounded;
    }
    return known & kColumnOutside;
}

// The field along column (x, y), evaluated on first use.
const float* CiMetaballs::Column(int x, int y) {
    const size_t n = static_cast<size_t>(distinct_);
    const size_t index = static_cast<size_t>(x) * n + static_cast<size_t>(y);
    float* column = field_.data() + index * n;
    if (columns_[index] & kColumnFilled)
        return column;
    columns_[index] |= kColumnFilled;
    double xy[kBallCount];
    const double* zSquares[kBallCount];
    for (int b = 0; b < kBallCount; ++b) {
        const double* sq = squares_.data() + static_cast<size_t>(b) * 3 * n;
        xy[b] = sq[x] + sq[n + static_cast<size_t>(y)];
        zSquares[b] = sq + 2 * n;
    }
    size_t z = 0;
    for (; z + 2 <= n; z += 2) {
        Double2 sum = {0.0, 0.0};
        for (int b = 0; b < kBallCount; ++b) {
            Double2 zz;
            std::memcpy(&zz, zSquares[b] + z, sizeof zz);
            sum += 1.0 / (xy[b] + zz);
        }
        column[z] = static_cast<float>(sum[0]);
        column[z + 1] = static_cast<float>(sum[1]);
    }
    for (; z < n; ++z) {
        double sum = 0.0;
        for (int b = 0; b < kBallCount; ++b)
            sum += 1.0 / (xy[b] + zSquares[b][z]);
        column[z] = static_cast<float>(sum);
    }
    if (n <= kBitColumnLength) {
        uint64_t inside = 0;
        for (z = 0; z < n; ++z)
            inside |= static_cast<uint64_t>(!(column[z] > threshold)) << z;
        insideBits_[index] = inside;
    }
    return column;
}

template <typename Emit> void CiMetaballs::PolygoniseShared(Emit& emit) {
    const int g = gridSize;
    const float s = cellSize;
    PrepareLattice();

    // A new stamp forgets the vertices of the previous call without clearing them.
    if (++stamp_ == 0) {
        const size_t lattice = static_cast<size_t>(g + 1);
        std::memset(edges_.data(), 0, sizeof(EdgeVertex) * 3 * lattice * lattice * lattice);
        stamp_ = 1;
    }
    const size_t side = static_cast<size_t>(g + 1);

    for (int i = 0; i < g; ++i)
        for (int j = 0; j < g; ++j) {
            // The row of cubes along z shares four lattice columns, in the order of
            // corners 0 to 3 (and, one z step up, 4 to 7).
            const int xs[4] = {lowerIndex_[i], upperIndex_[i], upperIndex_[i], lowerIndex_[i]};
            const int ys[4] = {lowerIndex_[j], lowerIndex_[j], upperIndex_[j], upperIndex_[j]};
            if (ColumnIsOutside(xs[0], ys[0]) && ColumnIsOutside(xs[1], ys[1]) &&
                ColumnIsOutside(xs[2], ys[2]) && ColumnIsOutside(xs[3], ys[3]))
                continue; // every cube of the row is outside: nothing to draw
            const float* columns[4];
            for (int c = 0; c < 4; ++c)
                columns[c] = Column(xs[c], ys[c]);
            // Where the columns' inside bits are kept, a cube whose eight corners are
            // all inside or all outside (most of them) is passed over on two tests.
            const bool bits = distinct_ <= kBitColumnLength;
            uint64_t allInside = 0, anyInside = 0;
            if (bits) {
                const size_t n = static_cast<size_t>(distinct_);
                allInside = ~uint64_t{0};
                for (int c = 0; c < 4; ++c) {
                    const uint64_t inside =
                        insideBits_[static_cast<size_t>(xs[c]) * n + static_cast<size_t>(ys[c])];
                    allInside &= inside;
                    anyInside |= inside;
                }
            }
            for (int k = 0; k < g; ++k) {
                const int z0 = lowerIndex_[k];
                const int z1 = upperIndex_[k];
                if (bits) {
                    const uint64_t ends = uint64_t{1} << z0 | uint64_t{1} << z1;
                    if ((allInside & ends) == ends || (anyInside & ends) == 0)
                        continue;
                }
                const float v[8] = {columns[0][z0], columns[1][z0], columns[2][z0], columns[3][z0],
                                    columns[0][z1], columns[1][z1], columns[2][z1], columns[3][z1]};
                int pattern = 0;
                for (int q = 0; q < 8; ++q)
                    if (!(v[q] > threshold))
                        pattern |= 1 << q;
                const int cut = kEdgeTable[pattern];
                if (!cut)
                    continue;
                const float origin[3] = {lower_[i], lower_[j], lower_[k]};
                const int cube[3] = {i, j, k};
                float vertex[12][3];
                const float* normal[12] = {};
                uint32_t index[12] = {};
                for (int e = 0; e < 12; ++e) {
                    if (!(cut & (1 << e)))
                        continue;
                    EdgeVertexAt(e, origin, s, v, threshold, vertex[e]);
                    // The lattice edge: its lower end and its axis.
                    const int c0 = kEdgeCorners[e][0];
                    const int c1 = kEdgeCorners[e][1];
                    size_t base[3];
                    int axis = 0;
                    for (int a = 0; a < 3; ++a) {
                        base[a] = static_cast<size_t>(cube[a] +
                                                      std::min(kCornerOffsets[c0][a], kCornerOffsets[c1][a]));
                        if (kEdgeDirections[e][a] != 0)
                            axis = a;
                    }
                    EdgeVertex& shared =
                        edges_[((static_cast<size_t>(axis) * side + base[0]) * side + base[1]) * side +
                               base[2]];
                    // Neighbours reach the same edge from its other end, which can round
                    // differently: the normal is reused only for the identical position.
                    if (shared.stamp != stamp_ ||
                        std::memcmp(shared.position, vertex[e], sizeof shared.position) != 0) {
                        shared.stamp = stamp_;
                        std::memcpy(shared.position, vertex[e], sizeof shared.position);
                        SharedNormal(vertex[e], shared.normal);
                        shared.index = emit.Vertex(shared.normal, shared.position);
                    }
                    normal[e] = shared.normal;
                    index[e] = shared.index;
                }
                const int* row = kTriangleTable[pattern];
                for (int t = 0; t < 15 && row[t] != -1; t += 3)
                    for (int corner = 0; corner < 3; ++corner)
                        emit(normal[row[t + corner]], vertex[row[t + corner]], index[row[t + corner]]);
            }
        }
}
