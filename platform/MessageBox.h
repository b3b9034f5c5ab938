// Modal message boxes with a fixed text, shown without an owner window (they work
// before and after the demo window exists). Texts are UTF-8. The box is drawn with
// FLTK and fontconfig fonts, so it shows on servers without core bitmap fonts; with no
// display at all the caption and text go to standard error. Main thread only.
#pragma once

enum class MessageBoxIcon { Error, Warning, Information };

// Returns once the box is closed ("OK", Return, Escape, the close box or an end request
// from outside, ProcessSignals) and gone from the screen. After an end request no box
// is shown.
void ShowMessageBox(const char* caption, const char* text, MessageBoxIcon icon);

// Tests replace the box with a function of their own; nullptr restores the real box.
using MessageBoxSink = void (*)(const char* caption, const char* text, MessageBoxIcon icon);
void SetMessageBoxSink(MessageBoxSink sink);
