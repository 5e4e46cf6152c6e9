#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "filters/FilterImport.h"

namespace dsp::test {

// The bytes of a file of the fixture folder.
inline std::string FixtureText(const std::string& name) {
    std::ifstream in(std::string(FILTERS_DATA_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline ImportPlan PlanFixture(const std::string& name, int section = 0) {
    return PlanImport(ReadFilterText(FixtureText(name)), *EqChannelOfSection(section));
}

inline bool HasMessage(const std::vector<ImportMessage>& ms, ImportMessageKind kind,
                       int line = -1) {
    for (const ImportMessage& m : ms)
        if (m.kind == kind && (line < 0 || m.line == line))
            return true;
    return false;
}

} // namespace dsp::test
