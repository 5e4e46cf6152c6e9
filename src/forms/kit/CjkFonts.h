#pragma once

#include <QString>

namespace dsp::kit {

// The Chinese characters of the program's own texts are compiled in as small fonts cut at build
// time from the system's CJK font (Noto Sans CJK, Japanese and Simplified Chinese faces, regular
// and bold). InstallCjkFallbackFont puts the one cut from the face the system would use for
// Chinese text right behind the application font's family, so every window takes its Chinese
// glyphs from it, pixel for pixel the same, and the full CJK font file (several megabytes
// resident) is opened only for characters outside it, such as names typed by the user.
// Runs once per process; when the fonts were not built, or the system would draw Chinese with
// another face, or there is no fontconfig to ask, the application font stays as it was.
void InstallCjkFallbackFont();

// The tag ("jp", "sc") of the bundled face cut from the family the system falls back to for
// Chinese behind the application font, or empty when none is (not built, no fontconfig, another
// face, or the application font is a CJK font already).
QString MatchingBundledCjkFace();

// The family of the bundled font behind the application font, or empty when there is none.
QString CjkFallbackFamily();

} // namespace dsp::kit
