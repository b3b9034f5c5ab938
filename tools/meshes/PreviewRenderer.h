// PreviewRenderer draws the demo meshes the way their scenes draw them (sky box, lights,
// textures from their slots, culling, the sphere-mapped mirror material, the water
// layers over the mountains) on the demo's offscreen context, for vemtra_mesh_preview.
// Pictures come from the run folder when they exist; missing ones are flat colours.
#pragma once

#include <string>
#include <vector>

#include "MeshMath.h"
#include "platform/OffscreenContext.h"

enum class PreviewScene { Mountains, Cave, Space };

class PreviewRenderer {
  public:
    PreviewRenderer(int width, int height, const std::string& textureFolder);
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    // Draws one frame from `eye` looking at `center`; `push` is a move along the line of
    // sight applied in eye space, as the scenes' surges do.
    void Draw(PreviewScene scene, Vec3 eye, Vec3 center, double push);
    bool SavePng(const std::string& path) const;

  private:
    void LoadTextures();
    unsigned Texture(int slot) const { return textures_[slot]; }
    void BuildLists();
    void DrawSkyBox(int firstSlot, double size);
    void SelectMaterial(const struct MeshTables& mesh, int material, bool sphereMapMirrorBall);

    int width_, height_;
    std::string folder_;
    bool ok_ = false;
    std::string error_;
    OffscreenContext context_;
    unsigned textures_[100] = {0};
    unsigned bergeList_ = 0, caveList_ = 0, spaceList_ = 0;
};
