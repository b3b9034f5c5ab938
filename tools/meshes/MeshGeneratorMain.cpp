// vemtra_mesh_generator: builds the mountains, the cave and the space structure and writes
// their tables as one C++ source file (the path given as the only argument). Runs once at
// build time; prints the table sizes and the time it took.

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "CameraShots.h"
#include "DemoMeshes.h"
#include "MeshGeometry.h"
#include "TableWriter.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.cpp>\n", argv[0]);
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    DemoMeshes meshes = BuildDemoMeshes();
    std::string text = WriteMeshTables(meshes.berge, meshes.cave, meshes.space);
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const GeneratedMesh* all[3] = {&meshes.berge, &meshes.cave, &meshes.space};
    const char* names[3] = {"mountains", "cave", "space"};
    for (int m = 0; m < 3; ++m)
        std::printf("%-9s faces %6zu  vertices %6zu  normals %6zu  texcoords %6zu  runs %2zu\n", names[m],
                    all[m]->faces.size(), all[m]->vertices.size(), all[m]->normals.size(),
                    all[m]->texCoords.size(), all[m]->runs.size());
    // The smallest distance from each shot's eye line to the mesh, and the face there.
    const std::vector<CameraShot>* paths[3] = {&MountainShots(), &CaveShots(), &SpaceShots()};
    for (int m = 0; m < 3; ++m) {
        const GeneratedMesh& mesh = *all[m];
        std::printf("%-9s clearance", names[m]);
        for (const CameraShot& shot : *paths[m]) {
            double best = 1e9;
            size_t bestFace = 0;
            for (size_t f = 0; f < mesh.faces.size(); ++f) {
                const MeshFace& face = mesh.faces[f];
                double d = SegmentTriangleDistance(shot.eye0, shot.eye1, mesh.Vertex(face.vertex[0]),
                                                   mesh.Vertex(face.vertex[1]), mesh.Vertex(face.vertex[2]));
                if (d < best) {
                    best = d;
                    bestFace = f;
                }
            }
            std::printf("  %.2f (face %zu)", best, bestFace);
        }
        std::printf("\n");
    }
    std::printf("mesh tables written in %.2f s (%zu bytes of source)\n", seconds, text.size());
    return 0;
}
