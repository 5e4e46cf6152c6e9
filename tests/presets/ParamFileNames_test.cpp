#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "presets/ParamFolders.h"

// Parameter file names and folders outside ASCII. Names cross the core as UTF-8 (the windows
// hand over QString::toStdString()); on Windows the file system speaks UTF-16, so every name
// must be converted as UTF-8 on the way in and out, never through the ANSI code page.

using namespace dsp;
namespace fs = std::filesystem;

namespace {

fs::path Utf8Path(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

// A fresh folder of its own, below the temporary folder, whose name is given in UTF-8.
class ParamFileNamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        base = fs::temp_directory_path() / ("dsp_names_" + std::string(info->name()) + "_" +
                                            std::to_string(std::random_device{}()));
        fs::remove_all(base);
        fs::create_directories(base);
    }
    void TearDown() override { fs::remove_all(base); }

    static ParamTable Sample(int32_t seed) {
        ParamTable t;
        for (int s = 0; s < kSectionCount; ++s)
            t.At(s, 3) = seed + s;
        return t;
    }

    fs::path base;
};

// Names a venue technician types: Chinese, accented Latin, Cyrillic, Japanese with a space.
const char* const kNames[] = {"卡拉OK厅", "Bühne Süd", "Зал 2", "テスト 1"};

} // namespace

TEST_F(ParamFileNamesTest, NonAsciiNamesSaveListLoadDelete) {
    const ParamFolders folders(base);
    ASSERT_TRUE(folders.Prepare());
    for (const char* name : kNames) {
        SCOPED_TRACE(name);
        const ParamTable saved = Sample(int32_t(std::string(name).size()));
        ASSERT_TRUE(SaveParamFile(folders, ParamFileKind::WholeDevice, name, saved).ok());
        // The file on disk carries the name itself, not a mangled form of its bytes.
        EXPECT_TRUE(
            fs::is_regular_file(folders.ModeFolder / Utf8Path(std::string(name) + ".Nddt")));
        EXPECT_EQ(ListParamFiles(folders, ParamFileKind::WholeDevice),
                  std::vector<std::string>{name});
        ParamTable loaded;
        ASSERT_TRUE(
            LoadParamFile(folders, ParamFileKind::WholeDevice, name, loaded, Variant::A).ok());
        EXPECT_EQ(loaded.At(4, 3), saved.At(4, 3));
        EXPECT_TRUE(DeleteParamFile(folders, ParamFileKind::WholeDevice, name));
        EXPECT_TRUE(ListParamFiles(folders, ParamFileKind::WholeDevice).empty());
    }
}

// A file copied into the folder by another program is listed under its own name.
TEST_F(ParamFileNamesTest, FilesPutThereByOthersAreListedInUtf8) {
    const ParamFolders folders(base);
    ASSERT_TRUE(folders.Prepare());
    std::ofstream(folders.HintFolder / Utf8Path("默认 EQ.EQdt")) << "x";
    std::ofstream(folders.HintFolder / Utf8Path("Été.EQdt")) << "x";
    EXPECT_EQ(ListParamFiles(folders, ParamFileKind::HiddenEq),
              (std::vector<std::string>{"Été", "默认 EQ"}));
}

// The program's folder may itself have a name outside ASCII (e.g. below a Chinese user name);
// a failed save reports the path in UTF-8.
TEST_F(ParamFileNamesTest, ProgramFolderOutsideAscii) {
    const fs::path program = base / Utf8Path("调音工具");
    const ParamFolders folders(program);
    ASSERT_TRUE(folders.Prepare());
    EXPECT_TRUE(fs::is_directory(program / "Mode" / "W4Mode"));
    ASSERT_TRUE(SaveParamFile(folders, ParamFileKind::HiddenEq, "a", Sample(9)).ok());
    EXPECT_EQ(ListParamFiles(folders, ParamFileKind::HiddenEq), std::vector<std::string>{"a"});
    ParamTable loaded;
    EXPECT_TRUE(LoadParamFile(folders, ParamFileKind::HiddenEq, "a", loaded, Variant::A).ok());

    const ParamFolders missing(base / Utf8Path("不存在"));
    const ParamFileResult r = SaveParamFile(missing, ParamFileKind::HiddenEq, "名", ParamTable{});
    EXPECT_EQ(r.status, ParamFileStatus::WriteFailed);
    EXPECT_NE(r.badText.find("不存在"), std::string::npos) << r.badText;
    EXPECT_NE(r.badText.find("名.EQdt"), std::string::npos) << r.badText;
}

// Windows ignores letter case in file names, so files copied from there may carry their
// extension as "NDDT" or "eqdt". They are listed, and every operation on the listed name
// reaches that same file, on a file system that minds case as well.
TEST_F(ParamFileNamesTest, ExtensionInAnyLetterCase) {
    const ParamFolders folders(base);
    ASSERT_TRUE(folders.Prepare());
    const ParamTable venue = Sample(100);
    ASSERT_TRUE(SaveParamFile(folders, ParamFileKind::WholeDevice, "Venue", venue).ok());
    fs::rename(folders.ModeFolder / "Venue.Nddt", folders.ModeFolder / "Venue.NDDT");
    EXPECT_EQ(ListParamFiles(folders, ParamFileKind::WholeDevice),
              std::vector<std::string>{"Venue"});
    ParamTable loaded;
    ASSERT_TRUE(
        LoadParamFile(folders, ParamFileKind::WholeDevice, "Venue", loaded, Variant::A).ok());
    EXPECT_EQ(loaded.At(4, 3), venue.At(4, 3));

    // Saving under the listed name replaces that file rather than adding a second one.
    ASSERT_TRUE(SaveParamFile(folders, ParamFileKind::WholeDevice, "Venue", Sample(200)).ok());
    EXPECT_EQ(ListParamFiles(folders, ParamFileKind::WholeDevice),
              std::vector<std::string>{"Venue"});
    ASSERT_TRUE(
        LoadParamFile(folders, ParamFileKind::WholeDevice, "Venue", loaded, Variant::A).ok());
    EXPECT_EQ(loaded.At(4, 3), Sample(200).At(4, 3));

    EXPECT_TRUE(DeleteParamFile(folders, ParamFileKind::WholeDevice, "Venue"));
    EXPECT_TRUE(ListParamFiles(folders, ParamFileKind::WholeDevice).empty());
    // Only the extension's case is free: another name is another file.
    EXPECT_EQ(folders.FileOf(ParamFileKind::HiddenEq, "a"), folders.HintFolder / "a.EQdt");
}
