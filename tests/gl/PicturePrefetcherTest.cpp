// The catalogue's decoding thread on its own: pictures handed over in list order, a
// missing one reported in its turn, mipmap levels only for those that get them, the
// thread held back by a budget smaller than one picture, and a stop with pictures
// left untaken (nothing leaks: the sanitizer run checks).
#include <gtest/gtest.h>

#include <vector>

#include "resources/PicturePrefetcher.h"
#include "tests/gl/TextureManagerFixtures.h"

TEST_F(TextureManagerTest, PrefetcherHandsOverPicturesInOrderWithinItsBudget) {
    WriteFileBytes("data/textures/red.jpg", EncodeJpeg(Quadrants(64, 32), JpegKind::Colour));
    WriteFileBytes("data/textures/blue.jpg", EncodeJpeg(Solid(16, 16, 0, 0, 255), JpegKind::Colour));
    const std::vector<PicturePrefetcher::Request> requests = {{"data\\textures\\red.jpg", true},
                                                              {"data\\textures\\missing.jpg", false},
                                                              {"data\\textures\\blue.jpg", false},
                                                              {"data\\textures\\red.jpg", false}};
    PicturePrefetcher prefetcher;
    ASSERT_TRUE(prefetcher.Start(requests, texManager.MaxTextureSide(), 1)); // one picture at a time

    struct Expected {
        bool decoded;
        unsigned width, height;
        bool levels;
    } expected[] = {{true, 64, 32, true}, {false, 0, 0, false}, {true, 16, 16, false}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(requests[i].path);
        EXPECT_FALSE(prefetcher.IsNext(requests[i + 1].path)) << "only the next one";
        ASSERT_TRUE(prefetcher.IsNext(requests[i].path));
        JpegPicture picture;
        MipmapChain levels;
        EXPECT_EQ(expected[i].decoded, prefetcher.TakeNext(picture, levels));
        EXPECT_EQ(expected[i].width, picture.width);
        EXPECT_EQ(expected[i].height, picture.height);
        EXPECT_EQ(expected[i].levels, levels.Matches(64, 32, 3));
        if (expected[i].levels) {
            EXPECT_EQ(6, levels.count()) << "down to 1 x 1";
        }
        if (i == 0) {
            // R, G, B with the bottom row first: the picture's top-left (red) quadrant
            // is in the last row, its bottom-right (white) one in the first.
            const unsigned char* topLeft = picture.pixels.data() + (31 * 64) * 3;
            EXPECT_GT(topLeft[0], 220);
            EXPECT_LT(topLeft[2], 40);
            const unsigned char* bottomRight = picture.pixels.data() + 63 * 3;
            EXPECT_GT(bottomRight[2], 220);
            EXPECT_GT(bottomRight[1], 220);
        }
    }
    prefetcher.Stop(); // the fourth picture is never taken
    EXPECT_FALSE(prefetcher.running());
    EXPECT_FALSE(prefetcher.IsNext(requests[3].path));
}
