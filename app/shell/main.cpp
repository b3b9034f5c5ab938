// The vemtra executable: no arguments, no environment of its own; everything it
// needs is in the working directory.
#include "app/shell/EntryPoint.h"

int main() {
    return RunVemtra();
}
