// dspmeasure: the command-line program of the analyzer and the test-signal generator, on the
// same code as the window's analyzer.
#include <QCoreApplication>

#include <iostream>

#include "measure/MeasureCommands.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName("dsptuner");
    QCoreApplication::setApplicationName("dspmeasure");
    dsp::measure::Io io{std::cout, std::cerr};
    return dsp::measure::RunMeasure(dsp::measure::Args(argv + 1, argv + argc),
                                    dsp::measure::MeasureCommandTable(), io);
}
