// FLTK 1.3 keeps its options in two private statics of class Fl and offers no way to
// set them without reading the preference files first (Fl::option(opt, value) reads
// them). The explicit instantiation below is the language's one legal way to name a
// private member: it hands out the two statics' addresses, the options get FLTK's own
// defaults, and the "already read" flag is set.
#include "platform/ToolkitOptions.h"

#include <FL/Fl.H>

namespace {

using OptionValues = unsigned char (*)[Fl::OPTION_LAST];

struct OptionsReadTag {
    friend unsigned char* MemberOf(OptionsReadTag);
};
struct OptionValuesTag {
    friend OptionValues MemberOf(OptionValuesTag);
};

template <typename Tag, auto Member> struct MemberAccess {
    friend decltype(Member) MemberOf(Tag) { return Member; }
};

template struct MemberAccess<OptionsReadTag, &Fl::options_read_>;
template struct MemberAccess<OptionValuesTag, &Fl::options_>;

} // namespace

void SetToolkitOptions() {
    unsigned char* values = *MemberOf(OptionValuesTag{});
    // FLTK's defaults when no preference file says otherwise.
    values[Fl::OPTION_ARROW_FOCUS] = 0;
    values[Fl::OPTION_VISIBLE_FOCUS] = 1;
    values[Fl::OPTION_DND_TEXT] = 1;
    values[Fl::OPTION_SHOW_TOOLTIPS] = 1;
    values[Fl::OPTION_FNFC_USES_GTK] = 1;
    *MemberOf(OptionsReadTag{}) = 1;
}
