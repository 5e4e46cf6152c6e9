#pragma once

// A dspctl run against the in-process device (simulated clock), and the files it works on.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TickSession.h"
#include "ctl/CtlRun.h"
#include "sim/device/DeviceModel.h"

namespace dsp::test {

namespace fs = std::filesystem;

// One dspctl run against a model; the session is kept for inspection.
struct CtlRun {
    explicit CtlRun(Variant variant = Variant::A) : model(variant) {}

    int Run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        sessions = 0;
        return ctl::RunCtl(
            args,
            [this](const ctl::CtlOptions& o) {
                ++sessions;
                auto s = std::make_shared<TickSession>(model, o.ProgramVariant, faults);
                s->SetReachable(reachable);
                session = s;
                return s;
            },
            out, err);
    }

    // Frames of a kind (read or write) the device received at an address.
    int Received(uint8_t mode, int section, int slot) const {
        int n = 0;
        for (const auto& f : model.Received())
            n += f.mode == mode && f.section == section && f.slot == slot;
        return n;
    }

    sim::DeviceModel model;
    bool reachable = true;
    sim::FaultConfig faults;
    std::ostringstream out;
    std::ostringstream err;
    int sessions = 0;
    std::shared_ptr<TickSession> session; // the session of the last run
};

class TempDir {
public:
    TempDir() : path_(fs::temp_directory_path() / ("dspctl_test_" + std::to_string(::getpid()))) {
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

inline std::string ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

inline void WriteAll(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace dsp::test
