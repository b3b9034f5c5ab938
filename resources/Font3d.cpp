// Font3d: deletion of the font's lists.
#include "resources/Font3d.h"

#include <GL/gl.h>

#include "app/Log.h"

void Font3d::Delete() {
    if (log)
        log->Message("3FNT: Deleting 3d Font -> '%s'", name ? name : "");
    glDeleteLists(listBase, 256);
}
