#pragma once

// The settings report as a PDF: title block, the system page, then one section per channel
// with its EQ curve, band table and other values. The same model gives the same bytes.

#include <QByteArray>
#include <QString>

#include "report/ReportModel.h"

namespace dsp {

enum class ReportPaper { A4, Letter };

// The PDF's bytes. The only date inside is the model's title date (also written as the
// document's creation date, midnight UTC), so equal models give equal bytes.
QByteArray RenderReportPdf(const ReportModel& model, ReportPaper paper);

// Writes the PDF to path; false with the reason in error when it cannot be written.
bool WriteReportPdf(const ReportModel& model, ReportPaper paper, const QString& path,
                    QString* error = nullptr);

// The file name of a channel's picture ("03-MIC 2.png", "06-Main L.png"): its place in the
// report, then its name with characters a file name cannot hold replaced.
QString ChannelPictureName(const ReportModel& model, int channelIndex);

// One picture per channel (with both sets' curves where an output's sets differ) into dir;
// summarised channels are drawn too (a flat line). False with the reason on failure.
bool WriteChannelPictures(const ReportModel& model, const QString& dir, QString* error = nullptr);

} // namespace dsp
