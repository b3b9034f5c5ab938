// CiMetaballs: five soft balls melting into one another, drawn as the iso-surface of
// the field F(p) = sum of 1 / |p - ball|^2 at `threshold`, sampled on a grid of
// gridSize^3 cubes in the unit cube and turned into triangles by marching cubes, with
// a normal from the field's gradient at every vertex. Ci3dObjects owns it; scene 2
// calls Move and then Draw, which hands the whole surface to OpenGL in one
// glDrawElements from arrays filled in place.
//
// Polygonise emits exactly what a cube-by-cube evaluation gives (corner values
// rounded to single precision, edge vertices interpolated in single precision,
// normals from central differences of h = 0.01), but shares the work between
// neighbouring cubes: the field is evaluated once per distinct lattice point, and only
// on the lattice columns a cube that could meet the surface needs, and a vertex's
// normal once per lattice edge and position. A column is passed over when an upper
// bound of the field along it, computed with the same rounded operations, stays at or
// below the threshold: every corner on it is then outside; along the columns that are
// evaluated, a cube whose eight corners are all inside or all outside is known from the
// columns' inside bits without reading its values. The buffers, the vertex
// arrays among them (room for the most triangles a grid can give), are made by Create,
// so a frame allocates nothing. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

class Log;

class CiMetaballs {
  public:
    static constexpr int kBallCount = 5;
    // Receives one vertex of a triangle (three per triangle, in order).
    using VertexSink = void (*)(void* context, const float normal[3], const float vertex[3]);

    CiMetaballs() = default;
    ~CiMetaballs();
    CiMetaballs(const CiMetaballs&) = delete;
    CiMetaballs& operator=(const CiMetaballs&) = delete;

    // Logs the creation and makes the work buffers for the current gridSize (std::bad_alloc
    // without the memory for them).
    void Create();
    // Logs the deletion.
    void Delete();
    // Places the five balls by three angles in radians.
    void Move(float a1, float a2, float a3);
    // Emits the surface as glNormal3f / glVertex3f pairs, three per triangle, inside the
    // caller's glBegin(GL_TRIANGLES) / glEnd.
    void Polygonise();
    // The same surface, handed to `sink` instead of OpenGL.
    void Polygonise(VertexSink sink, void* context);
    // The same surface into the arrays: every vertex once, with its normal, and three
    // indices per triangle. The number of indices; 0 without arrays (a grid other
    // than Create's).
    int FillArrays();
    // Draws the surface as triangles: the arrays filled and drawn with one
    // glDrawElements (normal and vertex arrays, client state left as it was), or
    // without arrays in immediate mode. No colours or texture coordinates are sent.
    void Draw();
    // The surface's wire form: every edge of its triangles as a line, an edge that two
    // triangles share drawn once (where a polygon mode of GL_LINE draws it twice, the
    // second time hidden by the depth test), in the order and direction of its first
    // triangle. Without arrays, the triangles in the current polygon mode. Returns the
    // number of lines.
    int DrawEdges();
    // The arrays and, from them, DrawEdges' lines (two vertex indices each, in
    // lineArray); the number of lines, 0 without arrays.
    int FillEdges();
    const uint32_t* lineArray() const { return lines_.data(); }
    // The arrays FillArrays fills: per vertex its normal, then its position (6 floats);
    // per triangle corner the index of its vertex.
    static constexpr int kFloatsPerVertex = 6;
    const float* vertexArray() const { return vertices_.data(); }
    const uint32_t* indexArray() const { return indices_.data(); }

    int32_t gridSize = 24;         // cubes per axis
    float cellSize = 1.0f / 24.0f; // edge of one cube; gridSize * cellSize = 1
    float threshold = 48.0f;       // iso value of the surface
    float balls[kBallCount][3] = {};
    Log* log = nullptr;

  private:
    struct EdgeVertex {
        uint32_t stamp;
        uint32_t index; // in the vertex array, when filling it
        float position[3];
        float normal[3];
    };
    template <typename Emit> void PolygoniseShared(Emit& emit);
    template <typename Emit> void PolygoniseCubeByCube(Emit& emit);
    template <typename Emit> void Dispatch(Emit& emit);
    double Field(float x, float y, float z) const;
    void Normal(const float p[3], float n[3]) const;
    void SharedNormal(const float p[3], float n[3]) const;
    void PrepareLattice();
    bool ColumnIsOutside(int x, int y);
    const float* Column(int x, int y);
    static constexpr int kBitColumnLength = 64; // the most corners a column's bits hold
    void ReleaseBuffers();

    // Work buffers, sized by Create for `capacity` cubes per axis.
    int capacity_ = 0;
    std::vector<float> axisValues_;    // the distinct sample coordinates of one axis
    std::vector<int> lowerIndex_;      // per cube index: the coordinate of its lower face
    std::vector<int> upperIndex_;      // ... and of its upper face
    std::vector<float> lower_;         // i * cellSize, per cube index
    std::vector<float> upper_;         // lower + cellSize
    std::vector<double> squares_;      // per ball and axis: (coordinate - centre)^2
    double nearestZ_[kBallCount] = {}; // per ball: the smallest of its z squares
    int distinct_ = 0;                 // distinct coordinates per axis this frame
    std::vector<float> field_;         // corner values on the lattice of distinct coordinates
    std::vector<uint8_t> columns_;     // per lattice column (x, y): what is known of it
    std::vector<uint64_t> insideBits_; // per filled column: bit z set where corner z is inside
    std::vector<EdgeVertex> edges_;    // per lattice edge: the last vertex and its normal
    std::vector<float> vertices_;      // the vertex array: normal and position per vertex
    std::vector<uint32_t> indices_;    // the index array: three per triangle
    std::vector<uint32_t> lines_;      // DrawEdges' index array: two per line
    std::vector<uint64_t> edgeKeys_;   // DrawEdges' table of the edges drawn: open addressing
    std::vector<uint32_t> edgeStamps_; // ... whose entries are this call's when stamped so
    uint32_t edgeStamp_ = 0;
    uint32_t stamp_ = 0;
};
