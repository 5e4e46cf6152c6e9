#pragma once

class QPainter;
class QStyleOption;
class QWidget;

namespace dsp::kit {

// A window that carries the look (the main window; its dialogs lie under it). Its controls
// take the application's palette, not the window's own, and their parent's font even where
// the application has a font for their class; the window's face is white.
void MakeLookRoot(QWidget* window);
bool IsLookRoot(const QWidget* widget);
// Called as a control under a look root is polished.
void AdoptRootLook(QWidget* widget);
void PaintRootFace(QPainter& p, const QStyleOption& option);

} // namespace dsp::kit
