// dspfloor: the floor that dsptuner's start-up and memory are measured against (FloorWindow).
// Prints "<ms>  shown" at the window's first paint, in the form of dsptuner's --trace.
//   dspfloor [any arguments, ignored]
#include <QApplication>
#include <QElapsedTimer>

#include "FloorWindow.h"

int main(int argc, char** argv) {
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    dsp::bench::FloorWindow window(&clock);
    window.show();
    return app.exec();
}
