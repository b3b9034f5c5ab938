// Three-component vectors for the build-time generators, header only. The mesh
// generator works in doubles (`Vec3`) and rounds once when it writes a table row; the
// picture generator works in floats (`Vec3f`). Every operation is done in the vector's
// own precision, so a generator's output does not depend on which one it includes.
#pragma once

#include <cmath>

template <typename T> struct Vector3 { T x = 0, y = 0, z = 0; };

using Vec3 = Vector3<double>;
using Vec3f = Vector3<float>;

// Scalars are converted to the vector's precision (a double factor on a float vector
// multiplies in float), as with plain functions of one precision.
template <typename T> struct Vector3Scalar { using type = T; };
template <typename T> using Vector3ScalarOf = typename Vector3Scalar<T>::type;

template <typename T> Vector3<T> operator+(Vector3<T> a, Vector3<T> b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
template <typename T> Vector3<T> operator-(Vector3<T> a, Vector3<T> b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
template <typename T> Vector3<T> operator-(Vector3<T> a) {
    return {-a.x, -a.y, -a.z};
}
template <typename T> Vector3<T> operator*(Vector3<T> a, Vector3ScalarOf<T> k) {
    return {a.x * k, a.y * k, a.z * k};
}
template <typename T> Vector3<T> operator*(Vector3ScalarOf<T> k, Vector3<T> a) {
    return a * k;
}
template <typename T> Vector3<T>& operator+=(Vector3<T>& a, Vector3<T> b) {
    return a = a + b;
}
template <typename T> T Dot(Vector3<T> a, Vector3<T> b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
template <typename T> Vector3<T> Cross(Vector3<T> a, Vector3<T> b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
template <typename T> T Length(Vector3<T> a) {
    return std::sqrt(Dot(a, a));
}
// A zero vector has no direction: it comes back as straight up.
template <typename T> Vector3<T> Normalize(Vector3<T> a) {
    const T len = Length(a);
    return len > 0 ? a * (T(1) / len) : Vector3<T>{0, 1, 0};
}
template <typename T> Vector3<T> Lerp(Vector3<T> a, Vector3<T> b, Vector3ScalarOf<T> t) {
    return a + (b - a) * t;
}
