// vemtra_mesh_preview: renders the three meshes from the first and last key of every
// shot of their camera paths, plus the cave's surge and pull-back extremes, into PNG
// files under the build's review/meshes folder. A developer tool; run by hand.

#include <cstdio>
#include <filesystem>
#include <string>

#include "CameraShots.h"
#include "PreviewRenderer.h"

int main() {
    PreviewRenderer renderer(800, 600, std::string(VEMTRA_RUN_DIR) + "/data/textures");
    if (!renderer.ok()) {
        std::fprintf(stderr, "preview: %s\n", renderer.error().c_str());
        return 1;
    }
    const std::string folder = VEMTRA_REVIEW_DIR;
    std::filesystem::create_directories(folder);
    struct Path {
        const char* name;
        PreviewScene scene;
        const std::vector<CameraShot>& shots;
    };
    const Path paths[] = {{"mountains", PreviewScene::Mountains, MountainShots()},
                          {"cave", PreviewScene::Cave, CaveShots()},
                          {"space", PreviewScene::Space, SpaceShots()}};
    int written = 0;
    auto save = [&](const std::string& name) {
        if (renderer.SavePng(folder + "/" + name + ".png"))
            ++written;
        else
            std::fprintf(stderr, "preview: cannot write %s\n", name.c_str());
    };
    for (const Path& path : paths)
        for (size_t s = 0; s < path.shots.size(); ++s) {
            const CameraShot& shot = path.shots[s];
            renderer.Draw(path.scene, shot.eye0, shot.center0, 0);
            save(std::string(path.name) + "_shot" + std::to_string(s + 1) + "_first");
            renderer.Draw(path.scene, shot.eye1, shot.center1, 0);
            save(std::string(path.name) + "_shot" + std::to_string(s + 1) + "_last");
        }
    // The cave's first surge at its extremes, late in the first shot, and the first
    // pull-back step at the end of the fourth.
    const CameraShot& first = CaveShots()[0];
    for (double push : {30.0, -30.0}) {
        renderer.Draw(PreviewScene::Cave, ShotEye(first, 0.9),
                      ShotEye(first, 0.9) + ShotDirection(first, 0.9), push);
        save(std::string("cave_surge_") + (push > 0 ? "forward" : "back"));
    }
    const CameraShot& fourth = CaveShots()[3];
    renderer.Draw(PreviewScene::Cave, fourth.eye1, fourth.center1, -20);
    save("cave_pullback_20");
    // Further back the pull-back stays in the passage under the fourth shot's tunnel; once
    // the path has started again, it shows the rock mass from above the first shot.
    for (double back : {-80.0, -180.0}) {
        renderer.Draw(PreviewScene::Cave, fourth.eye1, fourth.center1, back);
        save("cave_pullback_" + std::to_string(static_cast<int>(-back)));
        renderer.Draw(PreviewScene::Cave, first.eye0, first.center0, back);
        save("cave_pullback_after_cut_" + std::to_string(static_cast<int>(-back)));
    }
    std::printf("%d pictures in %s\n", written, folder.c_str());
    return written > 0 ? 0 : 1;
}
