// Texture manager: slots and their deletion.
#include "resources/TextureManager.h"

#include "app/Log.h"

void TextureManager::DeleteTextures() {
    log->Message("TEXM: Deleting Textures [%i]", 100);
    glDeleteTextures(100, textures);
}
