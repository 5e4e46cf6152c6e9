#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "autoeq/SyntheticRooms.h"
#include "measure/MeasureCommands.h"
#include "measurement/MeasurementText.h"

namespace dsp::measure {
namespace {

struct Result {
    int code = -1;
    std::string out;
    std::string err;
};

Result RunMeasureWords(const Args& args) {
    std::ostringstream out, err;
    Io io{out, err};
    Result r;
    r.code = RunMeasure(args, MeasureCommandTable(), io);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// The auto-EQ fit is reached through the program's command table, with its own exit codes.
TEST(MeasureRun, AutoEqIsACommandOfTheProgram) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "dspmeasure-autoeq-room.txt";
    {
        std::ofstream f(file, std::ios::binary);
        f << WriteMeasurementText(ModalRoom(3).points, {"room"});
    }
    const Result fit = RunMeasureWords({"autoeq", file.string(), "--channel", "music", "--json"});
    EXPECT_EQ(fit.code, 0) << fit.err;
    EXPECT_NE(fit.out.find("\"bands\""), std::string::npos);
    EXPECT_NE(fit.out.find("\"rms_after_db\""), std::string::npos);

    EXPECT_EQ(RunMeasureWords({"autoeq", file.string(), "--channel", "nowhere"}).code, 2);
    EXPECT_EQ(RunMeasureWords({"autoeq", "--help"}).code, 0);
    EXPECT_NE(RunMeasureWords({"--help"}).out.find("autoeq MEASUREMENT"), std::string::npos);
    std::filesystem::remove(file);
}

} // namespace
} // namespace dsp::measure
