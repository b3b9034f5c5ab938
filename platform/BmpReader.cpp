// BmpReader on SDL_LoadBMP: the surface is converted to packed 24-bit RGB and its rows
// are copied bottom row first. SDL needs no initialised subsystem for this.
#include "platform/BmpReader.h"

#include <cstring>
#include <new>

#include <SDL.h>

#include "platform/JpegDecoder.h"

DibImage* ReadDibImage(const char* path) {
    SDL_Surface* loaded = SDL_LoadBMP(path);
    if (!loaded)
        return nullptr;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (!rgb)
        return nullptr;

    DibImage* image = nullptr;
    if (rgb->w > 0 && rgb->h > 0 && PictureSizeFits(rgb->w, rgb->h, 3) && SDL_LockSurface(rgb) == 0) {
        const size_t rowBytes = static_cast<size_t>(rgb->w) * 3;
        unsigned char* pixels = new (std::nothrow) unsigned char[rowBytes * rgb->h];
        image = pixels ? new (std::nothrow) DibImage : nullptr;
        if (image) {
            image->width = rgb->w;
            image->height = rgb->h;
            image->pixels = pixels;
            const unsigned char* source = static_cast<const unsigned char*>(rgb->pixels);
            for (int row = 0; row < rgb->h; ++row)
                std::memcpy(pixels + rowBytes * row,
                            source + static_cast<size_t>(rgb->pitch) * (rgb->h - 1 - row), rowBytes);
        } else {
            delete[] pixels;
        }
        SDL_UnlockSurface(rgb);
    }
    SDL_FreeSurface(rgb);
    return image;
}
