#include "ctl/report/ReportCommand.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>
#include <QString>
#include <optional>

#include "ctl/CtlCommands.h"
#include "ctl/CtlOptions.h"
#include "report/ReportModel.h"
#include "report/ReportTexts.h"
#include "report/pdf/ReportPdf.h"

namespace dsp::ctl {

namespace {

struct ReportArgs {
    std::string inFile; // a whole-device parameter file, or empty with fromDevice
    bool fromDevice = false;
    std::string outFile; // the PDF
    std::string pngDir;  // pictures, when given
    ReportPaper paper = ReportPaper::A4;
    std::optional<bool> chinese;
    std::string date;
};

bool IsReportOption(const std::string& name) {
    return name == "out" || name == "png" || name == "paper" || name == "lang" || name == "date";
}

bool SetOption(ReportArgs& r, const std::string& name, const std::string& value,
               std::string& error) {
    if (name == "out")
        r.outFile = value;
    else if (name == "png")
        r.pngDir = value;
    else if (name == "paper") {
        if (value != "a4" && value != "letter") {
            error = "--paper is a4 or letter, not \"" + value + "\"";
            return false;
        }
        r.paper = value == "a4" ? ReportPaper::A4 : ReportPaper::Letter;
    } else if (name == "lang") {
        if (value != "zh" && value != "en") {
            error = "--lang is zh or en, not \"" + value + "\"";
            return false;
        }
        r.chinese = value == "zh";
    } else {
        const QDate d = QDate::fromString(QString::fromStdString(value), Qt::ISODate);
        if (!d.isValid() || value.size() != 10) {
            error = "--date is YYYY-MM-DD, not \"" + value + "\"";
            return false;
        }
        r.date = value;
    }
    return true;
}

// Splits the report's own options and words from the link options, which the common parser
// checks.
std::optional<ReportArgs> ParseReport(const std::vector<std::string>& args, CtlOptions& link,
                                      std::string& error) {
    ReportArgs r;
    std::vector<std::string> linkArgs, words;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.size() < 2 || a[0] != '-') {
            words.push_back(a);
            continue;
        }
        std::string name = a.rfind("--", 0) == 0 ? a.substr(2) : std::string();
        std::string value;
        const size_t eqSign = name.find('=');
        const bool inlineValue = eqSign != std::string::npos;
        if (inlineValue) {
            value = name.substr(eqSign + 1);
            name.resize(eqSign);
        }
        if (name == "device") {
            // "--device" alone: the device at the link options; "--device NAME" or
            // "--device=NAME": the saved processor NAME.
            r.fromDevice = true;
            if (inlineValue) {
                linkArgs.push_back(a);
            } else if (i + 1 < args.size() && !args[i + 1].empty() && args[i + 1][0] != '-' &&
                       args[i + 1] != "report") {
                linkArgs.push_back(a);
                linkArgs.push_back(args[++i]);
            }
            continue;
        }
        if (IsReportOption(name)) {
            if (!inlineValue) {
                if (i + 1 >= args.size()) {
                    error = "--" + name + " needs a value";
                    return std::nullopt;
                }
                value = args[++i];
            }
            if (!SetOption(r, name, value, error))
                return std::nullopt;
            continue;
        }
        linkArgs.push_back(a);
        if (!inlineValue && CtlOptionTakesValue(name) && i + 1 < args.size())
            linkArgs.push_back(args[++i]);
    }
    linkArgs.push_back("modes"); // the common parser checks the link options of any command
    const auto parsed = ParseCtlArguments(linkArgs, error);
    if (!parsed)
        return std::nullopt;
    link = *parsed;
    if (link.Help || link.Version)
        return r;
    const char* usage =
        "usage: dspctl report FILE.Nddt|--device [NAME] --out REPORT.pdf [--png DIR] "
        "[--paper a4|letter] [--lang zh|en] [--date YYYY-MM-DD]";
    if (words.empty() || words[0] != "report" || words.size() > 2 ||
        (words.size() == 2) == r.fromDevice) {
        error = usage;
        return std::nullopt;
    }
    if (words.size() == 2)
        r.inFile = words[1];
    if (r.outFile.empty()) {
        error = "report: --out REPORT.pdf is needed";
        return std::nullopt;
    }
    return r;
}

// A whole-device parameter file as a table holding every value the file stores.
bool ReadWholeFile(const std::string& path, Variant variant, ParamTable& table, Output& o) {
    if (FileKindOf(path) != ParamFileKind::WholeDevice) {
        o.err << "dspctl: " << path << ": a report is made of a whole-device file (.Nddt)\n";
        return false;
    }
    RestoreFile file;
    if (CheckRestoreFile(path, variant, file, o) != kExitDone)
        return false;
    ParamTable scratch;
    std::vector<std::pair<int32_t, int32_t>> values;
    const ParamFileResult result =
        ReadParamText(ParamFileKind::WholeDevice, file.Content, scratch, variant, &values);
    if (!result.ok()) {
        o.err << "dspctl: " << ParamFileReport(result, false, path) << "\n";
        return false;
    }
    table.Clear();
    for (const auto& [address, value] : values)
        if (IsValidAddress(address))
            table[address] = value;
    return true;
}

std::string VariantSuffix(Variant v) {
    return v == Variant::A ? " (A)" : " (B)";
}

} // namespace

bool IsReportCommand(const std::vector<std::string>& args) {
    return CommandWordIs(args, "report", IsReportOption);
}

int RunReport(const std::vector<std::string>& args, const SessionFactory& makeSession,
              std::ostream& out, std::ostream& err) {
    std::string error;
    CtlOptions link;
    const auto r = ParseReport(args, link, error);
    if (const auto answered = AnswerBeforeRunning(r ? &link : nullptr, error, out, err))
        return *answered;
    Output o{out, err, link.Json};

    ReportSource source;
    source.ProgramVariant = link.ProgramVariant;
    source.Chinese = r->chinese.value_or(QLocale::system().language() == QLocale::Chinese);
    source.Date =
        !r->date.empty() ? r->date : QDate::currentDate().toString(Qt::ISODate).toStdString();
    ParamTable table;
    if (!r->inFile.empty()) {
        if (!ReadWholeFile(r->inFile, link.ProgramVariant, table, o))
            return kExitUsage;
        source.Title = QFileInfo(QString::fromStdString(r->inFile)).fileName().toStdString();
        source.Device = ReportTextOf(ReportText::ParameterFile, source.Chinese) +
                        VariantSuffix(link.ProgramVariant);
    } else {
        const std::shared_ptr<Session> session = makeSession(link);
        if (!LinkUp(*session, o))
            return kExitLinkFailed;
        Goodbye(*session);
        table = session->Ctx().Store.DeviceTable;
        const auto& names = session->Ctx().Vars.ModeNames;
        source.ModeNames.assign(names.begin(), names.end());
        source.Title = session->Where();
        source.Device = session->Where() + VariantSuffix(link.ProgramVariant);
    }

    const ReportModel model = BuildReport(table, source);
    QString why;
    if (!WriteReportPdf(model, r->paper, QString::fromStdString(r->outFile), &why)) {
        err << "dspctl: cannot write " << r->outFile << ": " << why.toStdString() << "\n";
        return kExitFile;
    }
    if (!r->pngDir.empty() &&
        !WriteChannelPictures(model, QString::fromStdString(r->pngDir), &why)) {
        err << "dspctl: cannot write the pictures: " << why.toStdString() << "\n";
        return kExitFile;
    }
    out << "report: " << r->outFile << "\n";
    if (!r->pngDir.empty())
        out << "pictures: " << r->pngDir << " (" << model.Channels.size() << ")\n";
    return kExitDone;
}

} // namespace dsp::ctl
