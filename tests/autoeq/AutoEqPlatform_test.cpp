#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>

#include "autoeq/AutoEqCommand.h"
#include "autoeq/SyntheticRooms.h"
#include "measurement/MeasurementText.h"
#include "presets/Utf8Path.h"
#include "tests/support/CommaLocale.h"

using namespace dsp;
namespace fs = std::filesystem;

namespace {

struct Output {
    int code;
    std::string out, err;
};

Output RunCommand(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = RunAutoEq(args, out, err, CommandLanguage::English);
    return {code, out.str(), err.str()};
}

} // namespace

// The command's JSON and text read the same under a decimal-comma locale (as a German desktop
// sets the C library's): a "," in a number would make the JSON invalid.
TEST(AutoEqCommand, SameOutputUnderADecimalCommaLocale) {
    const fs::path file = fs::temp_directory_path() /
                          ("dsp-autoeq-locale-" + std::to_string(std::random_device{}()) + ".txt");
    const SyntheticRoom room = ModalRoom(3);
    std::ofstream(file, std::ios::binary) << WriteMeasurementText(room.points, {"room"});
    for (const bool json : {true, false}) {
        SCOPED_TRACE(json ? "json" : "text");
        std::vector<std::string> args = {"autoeq", file.string(), "--channel", "mic1"};
        if (json)
            args.push_back("--json");
        const Output plain = RunCommand(args);
        ASSERT_EQ(plain.code, 0) << plain.err;
        Output comma;
        {
            const test::CommaLocale locale;
            if (!locale.CLibraryHasComma()) {
                fs::remove(file);
                GTEST_SKIP() << "no decimal-comma locale of the C library on this machine";
            }
            comma = RunCommand(args);
        }
        EXPECT_EQ(comma.code, plain.code);
        EXPECT_EQ(comma.out, plain.out);
        EXPECT_EQ(comma.err, plain.err);
    }
    fs::remove(file);
}

// File names are UTF-8 on every system: a measurement and an output file named outside ASCII
// are read and written under their own names (on Windows not through the ANSI code page).
TEST(AutoEqCommand, FileNamesOutsideAscii) {
    const fs::path dir =
        fs::temp_directory_path() / ("dsp-autoeq-names-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    const std::string measurement = Utf8FromPath(dir / PathFromUtf8("客厅 测量.txt"));
    const std::string filters = Utf8FromPath(dir / PathFromUtf8("滤波器 Süd.txt"));
    std::ofstream(PathFromUtf8(measurement), std::ios::binary)
        << WriteMeasurementText(ModalRoom(3).points, {"room"});
    const Output r = RunCommand({"autoeq", measurement, "--channel", "mic1", "--out", filters});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::is_regular_file(PathFromUtf8(filters)));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
    fs::remove_all(dir);
}
