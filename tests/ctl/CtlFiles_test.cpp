// dspctl's files when they cannot be had as asked: folders, FIFOs, device nodes, symbolic
// links, missing rights, a full disk, damaged and truncated files. Each case says why in
// words a person can act on, leaves no FILE.part behind and opens no link when the problem
// is known beforehand.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "CtlRig.h"

using namespace dsp;
using namespace dsp::ctl;
using dsp::test::CtlRun;
using dsp::test::ReadAll;
using dsp::test::TempDir;
using dsp::test::WriteAll;

namespace {

namespace fs = std::filesystem;

constexpr const char* kLinkedMark = "\n[a link was opened]\n";

// Runs dspctl in a child process whose files may not grow beyond `bytes` (the system then
// fails the write with "File too large", as a full disk fails it with "No space left on
// device"): the child's stderr comes back in r.err, with kLinkedMark when it linked.
int RunWithFileSizeLimit(CtlRun& r, const std::vector<std::string>& args, rlim_t bytes) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        const rlimit limit{bytes, bytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::signal(SIGXFSZ, SIG_IGN);
        const int rc = r.Run(args);
        const std::string report = r.err.str() + (r.sessions > 0 ? kLinkedMark : "");
        [[maybe_unused]] const auto n = ::write(pipeFds[1], report.data(), report.size());
        ::_exit(rc);
    }
    ::close(pipeFds[1]);
    std::string report;
    char buf[512];
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;)
        report.append(buf, size_t(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.err.str(report);
    r.sessions = report.find(kLinkedMark) != std::string::npos ? 1 : 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string GoodFile() {
    sim::DeviceModel model;
    return ParamFileText(ParamFileKind::WholeDevice, model.Table());
}

// The first `lines` lines of a file, each with its line break.
std::string FirstLines(const std::string& text, int lines) {
    size_t end = 0;
    for (int i = 0; i < lines; ++i)
        end = text.find('\n', end) + 1;
    return text.substr(0, end);
}

} // namespace

TEST(CtlFiles, EveryFileProblemSaysWhyAndLeavesNothingBehind) {
    const bool root = ::geteuid() == 0; // root reads and writes past any permission
    const std::string good = GoodFile();
    struct Case {
        const char* name;
        // Prepares the files in the folder and returns the command line.
        std::function<std::vector<std::string>(const TempDir&)> setUp;
        int exit;
        std::vector<std::string> says; // each appears in stderr
        bool links;                    // whether a link is opened at all
        std::function<void(const TempDir&)> check = {};
        bool needsPermissions = false; // meaningless as root
        rlim_t fileSizeLimit = 0;      // a disk that takes no more than this
    };
    const Case cases[] = {
        {"backup into a folder that does not exist",
         [](const TempDir& d) {
             return std::vector<std::string>{"backup", d.File("nowhere/x.Nddt")};
         },
         kExitFile,
         {"Cannot create file", "nowhere/x.Nddt", "the folder does not exist"},
         false},
        {"backup onto a folder",
         [](const TempDir& d) {
             fs::create_directory(d.File("folder.Nddt"));
             return std::vector<std::string>{"backup", d.File("folder.Nddt")};
         },
         kExitFile,
         {"Cannot create file", "is a folder"},
         false},
        {"backup onto a FIFO",
         [](const TempDir& d) {
             ::mkfifo(d.File("pipe.Nddt").c_str(), 0600);
             return std::vector<std::string>{"backup", d.File("pipe.Nddt")};
         },
         kExitFile,
         {"not a regular file"},
         false,
         [](const TempDir& d) { EXPECT_TRUE(fs::is_fifo(d.File("pipe.Nddt"))); }},
        {"backup onto a link to a file that does not exist",
         [](const TempDir& d) {
             fs::create_symlink(d.File("gone.Nddt"), d.File("dangling.Nddt"));
             return std::vector<std::string>{"backup", d.File("dangling.Nddt")};
         },
         kExitFile,
         {"a symbolic link to a file that does not exist"},
         false,
         [](const TempDir& d) {
             EXPECT_TRUE(fs::is_symlink(d.File("dangling.Nddt")));
             EXPECT_FALSE(fs::exists(d.File("gone.Nddt")));
         }},
        {"backup onto a link writes through to its target",
         [](const TempDir& d) {
             WriteAll(d.File("real.Nddt"), "old");
             fs::create_symlink(d.File("real.Nddt"), d.File("link.Nddt"));
             return std::vector<std::string>{"backup", d.File("link.Nddt")};
         },
         kExitDone,
         {},
         true,
         [](const TempDir& d) {
             EXPECT_TRUE(fs::is_symlink(d.File("link.Nddt")));
             ParamTable t;
             EXPECT_TRUE(ReadParamText(ParamFileKind::WholeDevice, ReadAll(d.File("real.Nddt")), t,
                                       Variant::A)
                             .ok());
         }},
        {"backup into a folder that takes no file",
         [](const TempDir& d) {
             fs::create_directory(d.File("locked"));
             fs::permissions(d.File("locked"), fs::perms::owner_read | fs::perms::owner_exec);
             return std::vector<std::string>{"backup", d.File("locked/x.Nddt")};
         },
         kExitFile,
         {"Cannot create file", "Permission denied"},
         false,
         {},
         true},
        {"backup onto a full disk keeps the old file",
         [](const TempDir& d) {
             WriteAll(d.File("full.Nddt"), "the old backup");
             return std::vector<std::string>{"backup", d.File("full.Nddt")};
         },
         kExitFile,
         {"Cannot create file", "full.Nddt", "File too large"},
         true,
         [](const TempDir& d) { EXPECT_EQ(ReadAll(d.File("full.Nddt")), "the old backup"); },
         false,
         4096},
        {"restore from a FIFO does not wait for a writer",
         [](const TempDir& d) {
             ::mkfifo(d.File("in.Nddt").c_str(), 0600);
             return std::vector<std::string>{"restore", d.File("in.Nddt")};
         },
         kExitFile,
         {"File not find!", "not a regular file"},
         false},
        {"restore from a device node",
         [](const TempDir&) {
             return std::vector<std::string>{"restore", "/dev/zero"};
         },
         kExitFile,
         {"/dev/zero", "not a regular file"},
         false},
        {"restore from a folder",
         [](const TempDir& d) {
             fs::create_directory(d.File("dir.Nddt"));
             return std::vector<std::string>{"restore", d.File("dir.Nddt")};
         },
         kExitFile,
         {"is a folder"},
         false},
        {"restore from a file that does not exist",
         [](const TempDir& d) {
             return std::vector<std::string>{"restore", d.File("missing.Nddt")};
         },
         kExitFile,
         {"File not find!", "missing.Nddt", "No such file or directory"},
         false},
        {"restore from a file that may not be read",
         [good](const TempDir& d) {
             WriteAll(d.File("secret.Nddt"), good);
             fs::permissions(d.File("secret.Nddt"), fs::perms::none);
             return std::vector<std::string>{"restore", d.File("secret.Nddt")};
         },
         kExitFile,
         {"File not find!", "secret.Nddt", "Permission denied"},
         false,
         {},
         true},
        {"restore from a truncated file",
         [good](const TempDir& d) {
             WriteAll(d.File("cut.Nddt"), FirstLines(good, 1203) + "3B9");
             return std::vector<std::string>{"restore", d.File("cut.Nddt")};
         },
         kExitUsage,
         {"Data file is corrupted!", "cut.Nddt", "truncated at line 1204"},
         false},
        {"restore from a file with a damaged byte",
         [good](const TempDir& d) {
             WriteAll(d.File("bad.Nddt"),
                      FirstLines(good, 16) + "ZZ" + good.substr(FirstLines(good, 16).size() + 2));
             return std::vector<std::string>{"restore", d.File("bad.Nddt")};
         },
         kExitUsage,
         {"Data file is corrupted!", "bad.Nddt, line 17: not a number ('$ZZ')"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsPermissions && root)
            continue;
        TempDir dir;
        CtlRun r;
        const std::vector<std::string> args = c.setUp(dir);
        const int rc =
            c.fileSizeLimit ? RunWithFileSizeLimit(r, args, c.fileSizeLimit) : r.Run(args);
        EXPECT_EQ(rc, c.exit) << r.err.str();
        for (const std::string& part : c.says)
            EXPECT_NE(r.err.str().find(part), std::string::npos) << part << "\n" << r.err.str();
        EXPECT_EQ(r.sessions > 0, c.links) << r.err.str();
        if (c.check)
            c.check(dir);
        // No temporary file survives, whatever happened.
        for (const auto& e : fs::recursive_directory_iterator(
                 dir.File(""), fs::directory_options::skip_permission_denied))
            EXPECT_NE(e.path().extension(), ".part") << e.path();
        // Folders made unreadable for the case are given back so they can be removed.
        for (const char* name : {"locked", "secret.Nddt"}) {
            std::error_code ec;
            fs::permissions(dir.File(name), fs::perms::owner_all, ec);
        }
    }
}

// dspctl's exit codes, one row per kind of outcome.
TEST(CtlFiles, ExitCodes) {
    TempDir dir;
    WriteAll(dir.File("good.Nddt"), GoodFile());
    WriteAll(dir.File("bad.Nddt"), "not a parameter file\r\n");
    struct Row {
        std::vector<std::string> args;
        bool reachable;
        int exit;
    } rows[] = {
        {{"--help"}, true, kExitDone},
        {{"modes"}, true, kExitDone},
        {{"restore", dir.File("good.Nddt")}, true, kExitDone},
        {{"backup", dir.File("new.Nddt")}, true, kExitDone},
        {{"modes"}, false, kExitLinkFailed},
        {{"backup", dir.File("new.Nddt")}, false, kExitLinkFailed},
        {{"launch"}, true, kExitUsage},
        {{"get", "nowhere"}, true, kExitUsage},
        {{"set", "0x1901", "40"}, true, kExitDone},
        {{"set", "0x1901", "1000"}, true, kExitUsage},
        {{"restore", dir.File("bad.Nddt")}, true, kExitUsage},
        {{"restore", dir.File("none.Nddt")}, true, kExitFile},
        {{"backup", dir.File("none/x.Nddt")}, true, kExitFile},
    };
    for (const Row& row : rows) {
        CtlRun r;
        r.reachable = row.reachable;
        EXPECT_EQ(r.Run(row.args), row.exit) << row.args[0] << " " << r.err.str();
    }
}
