// Offscreen preview drawing; see PreviewRenderer.h. The display lists are compiled the
// way the demo's builders compile them: one GL_TRIANGLES batch per material run, the run's
// texture bound in between, sphere mapping on for the mirror slot.

#include "PreviewRenderer.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <cstdio>
#include <cstring>
#include <csetjmp>
#include <jpeglib.h>

#include "resources/MeshTables.h"
#include "resources/TextureCatalogue.h"
#include "tools/common/FrameReadback.h"
#include "tools/common/PngFile.h"

namespace {

// The manager must stay the first member: libjpeg hands back a pointer to it, which OnJpegError
// casts to the whole struct.
struct JpegError {
    jpeg_error_mgr manager;
    jmp_buf jump;
};

// libjpeg expects this handler not to return, and its default one ends the process. The jump lands
// in DecodeJpeg's setjmp, which then returns 1.
void OnJpegError(j_common_ptr info) {
    longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// Decodes a JPEG file to RGB rows, top row first. Empty on any failure.
std::vector<unsigned char> DecodeJpeg(const std::string& path, int& width, int& height) {
    std::vector<unsigned char> pixels;
    FILE* opened = std::fopen(path.c_str(), "rb");
    if (!opened)
        return pixels;
    FILE* volatile file = opened; // kept across the error jump
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = OnJpegError;
    // Set before the first decoder call, since any of them can raise an error. Width and height
    // may already be written when a later call fails, so callers must test the returned vector for
    // emptiness, not the sizes.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        std::fclose(file);
        return {};
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    // Must follow jpeg_read_header, which resets the defaults, and precede jpeg_start_decompress.
    // It guarantees the three bytes per pixel that the buffer size assumes.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    width = info.output_width;
    height = info.output_height;
    pixels.resize(size_t(width) * height * 3);
    // jpeg_read_scanlines advances output_scanline itself, so the row address and the loop
    // condition both follow it.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = &pixels[size_t(info.output_scanline) * width * 3];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return pixels;
}

// The slots the preview draws, with a stand-in colour while a slot's picture does not
// exist; the picture and its wrapping are the catalogue's.
struct SlotStandIn {
    int slot;
    unsigned char r, g, b;
};

// A slot that is drawn but not listed here keeps texture name 0. Sky entries add a side offset to
// the sky's first slot, the same sum DrawSkyBox uses.
const SlotStandIn kPreviewSlots[] = {
    {kWaterSlot, 40, 80, 110},
    {kMountainsSlot, 110, 120, 80},
    {kCaveVeinsSlot, 120, 160, 200},
    {kCaveRockSlot, 120, 105, 90},
    {kCaveCrystalSlot, 90, 200, 180},
    {kCaveWetStoneSlot, 150, 140, 120},
    {kNebulaSkySlot + kSkyBehind, 20, 15, 40},
    {kNebulaSkySlot + kSkyAhead, 25, 15, 45},
    {kNebulaSkySlot + kSkyLeft, 20, 15, 40},
    {kNebulaSkySlot + kSkyRight, 30, 20, 50},
    {kNebulaSkySlot + kSkyAbove, 20, 20, 55},
    {kNebulaSkySlot + kSkyBelow, 20, 15, 40},
    {kDuskSkySlot + kSkyBehind, 120, 150, 200},
    {kDuskSkySlot + kSkyAhead, 120, 150, 200},
    {kDuskSkySlot + kSkyLeft, 120, 150, 200},
    {kDuskSkySlot + kSkyRight, 120, 150, 200},
    {kModuleHullSlot, 150, 155, 165},
    {kModuleWingSlot, 60, 80, 150},
    {kHullPlatingSlot, 170, 170, 175},
    {kGirderSlot, 120, 110, 90},
    {kRingLightSlot, 230, 200, 120},
    {kMirrorBallSlot, 200, 200, 220},
};

} // namespace

PreviewRenderer::PreviewRenderer(int width, int height, const std::string& folder)
    : width_(width), height_(height), folder_(folder) {
    // The GL calls in the two loaders need this context. On failure ok_ stays false and there are
    // no textures or lists, so check ok() before drawing.
    if (!context_.Create(width, height)) {
        error_ = context_.error();
        return;
    }
    // Textures come before lists, because a compiled list records the texture names as they are at
    // that moment.
    LoadTextures();
    BuildLists();
    ok_ = true;
}

void PreviewRenderer::LoadTextures() {
    // Rows are packed without padding. Under the default alignment of 4, a row of the 2-pixel flat
    // picture, 6 bytes, would be read as 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (const SlotStandIn& p : kPreviewSlots) {
        const CatalogueRow* row = FindCatalogueRow(p.slot);
        const char* file = row ? PictureFileName(row->path) : "";
        int w = 0, h = 0;
        std::vector<unsigned char> rows =
            row ? DecodeJpeg(folder_ + "/" + file, w, h) : std::vector<unsigned char>();
        std::vector<unsigned char> pixels;
        // A slot without a catalogue row and a picture that fails to decode both end here. The
        // size is set afresh because a failed decode may have left its own.
        if (rows.empty()) {
            w = h = 2;
            for (int i = 0; i < 4; ++i)
                pixels.insert(pixels.end(), {p.r, p.g, p.b});
            std::printf("  %s missing: flat colour\n", row ? file : "a slot's picture");
        } else {
            // Bottom row first, as the demo's loader hands pictures to OpenGL.
            pixels.resize(rows.size());
            for (int y = 0; y < h; ++y)
                std::memcpy(&pixels[size_t(y) * w * 3], &rows[size_t(h - 1 - y) * w * 3], size_t(w) * 3);
        }
        glGenTextures(1, &textures_[p.slot]);
        glBindTexture(GL_TEXTURE_2D, textures_[p.slot]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // This filter needs a complete mipmap chain, which gluBuild2DMipmaps supplies below; it
        // also rescales pictures whose sides are not powers of two.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        // Other textures keep OpenGL's default, GL_REPEAT. Clamping stops the filter from blending
        // in texels from the opposite edge, which would show as seams.
        if (row && row->clamp) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
        }
        gluBuild2DMipmaps(GL_TEXTURE_2D, 3, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    }
}

// Must be called with a triangle batch open. It closes that batch and opens another, since binding
// textures and changing texture generation are not allowed between glBegin and glEnd.
void PreviewRenderer::SelectMaterial(const MeshTables& mesh, int material, bool sphereMapMirrorBall) {
    glEnd();
    unsigned slot = mesh.textureRefs[mesh.materials[material].textureRef].slot;
    glBindTexture(GL_TEXTURE_2D, textures_[slot]);
    if (sphereMapMirrorBall) {
        // Generated coordinates replace those from glTexCoord2f, so the other branch must switch
        // them off again for the next run's own coordinates to count.
        if (slot == unsigned(kSphereMappedSlot)) {
            glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
            glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
            glEnable(GL_TEXTURE_GEN_S);
            glEnable(GL_TEXTURE_GEN_T);
        } else {
            glDisable(GL_TEXTURE_GEN_S);
            glDisable(GL_TEXTURE_GEN_T);
        }
    }
    glBegin(GL_TRIANGLES);
}

void PreviewRenderer::BuildLists() {
    auto compile = [&](const MeshTables& mesh, bool materials, bool sphereMap) {
        unsigned list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        glBegin(GL_TRIANGLES);
        int run = 0, remaining = 0;
        for (int f = 0; f < mesh.faceCount; ++f) {
            // Runs are consumed in face order: with runs of 2 and 3 faces, the material changes at
            // faces 0 and 2. Each run needs at least one face, and together they must cover
            // faceCount. The first change merely closes an empty batch.
            if (materials && remaining == 0) {
                SelectMaterial(mesh, mesh.runs[run].material, sphereMap);
                remaining = mesh.runs[run].faceCount;
                ++run;
            }
            --remaining;
            const MeshFace& face = mesh.faces[f];
            // Normal, texture coordinate and position have separate indices. glVertex3f comes last
            // because it emits the corner with the current normal and coordinate.
            for (int k = 0; k < 3; ++k) {
                const MeshVec3& n = mesh.normals[face.normal[k]];
                const MeshTexCoord& t = mesh.texCoords[face.texCoord[k]];
                const MeshVec3& v = mesh.vertices[face.vertex[k]];
                glNormal3f(n.x, n.y, n.z);
                glTexCoord2f(t.s, t.t);
                glVertex3f(v.x, v.y, v.z);
            }
        }
        glEnd();
        glEndList();
        return list;
    };
    // This list binds no texture, so Draw must bind one before calling it. The other two bind
    // their own.
    bergeList_ = compile(bergeMesh, false, false);
    caveList_ = compile(caveMesh, true, false);
    spaceList_ = compile(spaceMesh, true, true);
}

// `size` is the full edge length, so 300 spans -150 to 150. The box is centred on the world
// origin, not on the eye, so the camera moves within it.
void PreviewRenderer::DrawSkyBox(int b, double size) {
    float x0 = float(-size * 0.5), y0 = x0, z0 = x0, x1 = float(size * 0.5), y1 = x1, z1 = x1;
    struct Face {
        int slot;
        float st[4][2];
        float p[4][3];
    };
    // Each st pair belongs to the corner at the same index. Sides meet at matching picture edges:
    // at x0, z0 the ahead face has s = 0 and the left face s = 1. Winding differs between faces,
    // so culling must be off.
    const Face faces[6] = {
        {b + kSkyAhead,
         {{0, 0}, {0, 1}, {1, 1}, {1, 0}},
         {{x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}}},
        {b + kSkyBehind,
         {{1, 0}, {1, 1}, {0, 1}, {0, 0}},
         {{x0, y0, z1}, {x0, y1, z1}, {x1, y1, z1}, {x1, y0, z1}}},
        {b + kSkyBelow,
         {{1, 0}, {1, 1}, {0, 1}, {0, 0}},
         {{x0, y0, z0}, {x0, y0, z1}, {x1, y0, z1}, {x1, y0, z0}}},
        {b + kSkyAbove,
         {{1, 1}, {1, 0}, {0, 0}, {0, 1}},
         {{x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}}},
        {b + kSkyLeft,
         {{1, 0}, {0, 0}, {0, 1}, {1, 1}},
         {{x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}}},
        {b + kSkyRight,
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
         {{x1, y0, z0}, {x1, y0, z1}, {x1, y1, z1}, {x1, y1, z0}}},
    };
    for (const Face& f : faces) {
        glBindTexture(GL_TEXTURE_2D, textures_[f.slot]);
        glBegin(GL_QUADS);
        for (int k = 0; k < 4; ++k) {
            glTexCoord2f(f.st[k][0], f.st[k][1]);
            glVertex3f(f.p[k][0], f.p[k][1], f.p[k][2]);
        }
        glEnd();
    }
}

void PreviewRenderer::Draw(PreviewScene scene, Vec3 eye, Vec3 center, double push) {
    glViewport(0, 0, width_, height_);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, double(width_) / height_, 0.10000000149011612, 500.0);
    glMatrixMode(GL_MODELVIEW);
    // The lights stand where start-up put them: relative to the viewer, under the
    // loading screen's last translation.
    glLoadIdentity();
    glTranslatef(0, -0.29f, -1);
    const float ambient[4] = {0.5f, 0.5f, 0.5f, 1}, diffuse[4] = {1, 1, 1, 1};
    const float light0[4] = {0, 50, 0, 1}, light1[4] = {0, 0, 5, 1};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    // OpenGL transforms a light position by the current modelview matrix when it is set. Here (0,
    // 50, 0) becomes (0, 49.71, -1) in eye space, and the camera set up later does not move it.
    glLightfv(GL_LIGHT0, GL_POSITION, light0);
    glLightfv(GL_LIGHT1, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT1, GL_POSITION, light1);

    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDepthFunc(GL_LEQUAL);
    glShadeModel(GL_SMOOTH);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glLoadIdentity();
    // Issued before gluLookAt, so it applies after the view transform. A push of 2 brings a point
    // at eye depth -10 to -8, as if the camera had moved forward.
    glTranslatef(0, 0, float(push));
    gluLookAt(eye.x, eye.y, eye.z, center.x, center.y, center.z, 0, 1, 0);

    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    // Unlit, opaque and white, so the sky pictures keep their own colours.
    if (scene == PreviewScene::Mountains || scene == PreviewScene::Space) {
        glDisable(GL_LIGHTING);
        glDisable(GL_BLEND);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glColor4f(1, 1, 1, 1);
        DrawSkyBox(scene == PreviewScene::Mountains ? kDuskSkySlot : kNebulaSkySlot,
                   scene == PreviewScene::Mountains ? 300 : 500);
    }
    // Set again for every scene: the cave skips the sky block, and the water of an earlier frame
    // leaves lighting and culling off and the colour at alpha 0.2.
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glColor4f(1, 1, 1, 1);
    if (scene == PreviewScene::Mountains) {
        glEnable(GL_LIGHT0);
        glDisable(GL_LIGHT1);
        glBindTexture(GL_TEXTURE_2D, textures_[kMountainsSlot]);
        glCallList(bergeList_);
        // The ten translucent water layers.
        glDisable(GL_LIGHTING);
        // The water quads wind counter-clockwise as seen from below, so culling would remove them
        // for an eye above the water.
        glDisable(GL_CULL_FACE);
        glColor4f(1, 1, 1, 0.2f);
        glBindTexture(GL_TEXTURE_2D, textures_[kWaterSlot]);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        float y = -3.0f;
        // Layers rise from -3.0 to about -2.1, which is back to front for an eye above them, as
        // blending needs. Ten layers at alpha 0.2 leave 0.8^10, about 11%, of what lies beneath.
        for (int n = 1; n <= 10; ++n) {
            // The lowest layer repeats its picture 10 times; the second repeats 35 times, falling
            // by 3.5 a layer to 7 at the top.
            float r = n == 1 ? 10.0f : 3.5f * (12 - n);
            glBegin(GL_QUADS);
            glTexCoord2f(0, 0);
            // Reaching 151, the quads pass just through the sky walls at 150, leaving no gap at
            // the horizon.
            glVertex3f(-151, y, -151);
            glTexCoord2f(r, 0);
            glVertex3f(151, y, -151);
            glTexCoord2f(r, r);
            glVertex3f(151, y, 151);
            glTexCoord2f(0, r);
            glVertex3f(-151, y, 151);
            glEnd();
            y += 0.1f;
        }
        glDisable(GL_BLEND);
    } else if (scene == PreviewScene::Cave) {
        glEnable(GL_LIGHT0);
        glDisable(GL_LIGHT1);
        glCallList(caveList_);
    } else {
        glDisable(GL_LIGHT0);
        glEnable(GL_LIGHT1);
        glCallList(spaceList_);
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
    }
    glFinish();
}

// Reads back whatever the last Draw left in the frame, so call it after Draw and before the next
// one.
bool PreviewRenderer::SavePng(const std::string& path) const {
    return WritePng(path, width_, height_, ReadFrameTopDown(width_, height_));
}
