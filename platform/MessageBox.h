// Modal message boxes with a fixed text, shown without an owner window (they work
// before and after the demo window exists). Texts are UTF-8.
#pragma once

enum class MessageBoxIcon { Error, Warning, Information };

void ShowMessageBox(const char* caption, const char* text, MessageBoxIcon icon);

// Tests replace the box with a function of their own; nullptr restores the real box.
using MessageBoxSink = void (*)(const char* caption, const char* text, MessageBoxIcon icon);
void SetMessageBoxSink(MessageBoxSink sink);
