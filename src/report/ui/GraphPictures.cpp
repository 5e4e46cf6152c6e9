#include "report/ui/GraphPictures.h"

#include <QFileDialog>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QSaveFile>
#include <QStandardPaths>

#include "eq/graph/EqGraph.h"
#include "eq/graph/EqGraphPlot.h"
#include "presets/ui/DialogFolder.h"
#include "report/GraphSvg.h"

namespace dsp {

namespace {

bool WriteFile(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace

bool SaveGraphPng(EqGraph& graph, const QString& path, QString* error) {
    QImage image(graph.size() * 2, QImage::Format_ARGB32);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        graph.render(&painter);
    }
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

std::string GraphSvgOf(const EqGraph& graph) {
    SvgGraph svg;
    svg.plot = graph.Geometry();
    svg.xs = graph.CurveXPoints();
    svg.ys = graph.CurveYPoints();
    svg.curveArgb = graph.CurveColor();
    const QWidget* plot = graph.Image1();
    for (int i = 0; i < kPointCount; ++i) {
        const QWidget* point = graph.PointImage(i);
        if (!point || !point->isVisible())
            continue;
        const QPointF centre =
            point->parentWidget()->mapTo(plot->parentWidget(), point->geometry().center()) -
            plot->pos();
        const std::string label = i == kHpfPoint   ? "H"
                                  : i == kLpfPoint ? "L"
                                                   : std::to_string(i + 1);
        svg.points.push_back({centre.x() + 0.5, centre.y() + 0.5, label});
    }
    return GraphSvg(svg);
}

bool SaveGraphSvg(const EqGraph& graph, const QString& path, QString* error) {
    return WriteFile(path, QByteArray::fromStdString(GraphSvgOf(graph)), error);
}

void AddGraphPictureActions(QMenu* menu, EqGraph* graph, bool chinese) {
    const auto save = [graph, chinese](bool svg) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        const QString filter = svg ? "SVG (*.svg)" : "PNG (*.png)";
        const QString suggested = folder + (svg ? "/EQ.svg" : "/EQ.png");
        const QString last = DialogStart(suggested);
        QString path = QFileDialog::getSaveFileName(graph, chinese ? "保存曲线图" : "Save graph",
                                                    last, filter);
        if (path.isEmpty())
            return;
        RememberDialogChoice(path);
        const QString ext = svg ? ".svg" : ".png";
        if (!path.endsWith(ext, Qt::CaseInsensitive))
            path += ext;
        QString why;
        const bool ok = svg ? SaveGraphSvg(*graph, path, &why) : SaveGraphPng(*graph, path, &why);
        if (!ok)
            QMessageBox::warning(graph, chinese ? "提示" : "Confirm",
                                 (chinese ? "无法保存图片：" : "Cannot save the picture: ") + why);
    };
    QAction* png = menu->addAction(chinese ? "曲线图另存为 PNG…" : "Save graph as PNG…");
    png->setObjectName("SaveGraphPngAction");
    QObject::connect(png, &QAction::triggered, graph, [save] { save(false); });
    QAction* svg = menu->addAction(chinese ? "曲线图另存为 SVG…" : "Save graph as SVG…");
    svg->setObjectName("SaveGraphSvgAction");
    QObject::connect(svg, &QAction::triggered, graph, [save] { save(true); });
}

} // namespace dsp
