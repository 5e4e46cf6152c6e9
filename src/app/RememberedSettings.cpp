#include "app/RememberedSettings.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>

#include "analyzer/ui/RtaController.h"
#include "analyzer/ui/RtaPanel.h"
#include "app/LinkOptions.h"
#include "app/MainWindow.h"
#include "forms/kit/Fields.h"
#include "presets/ui/DialogFolder.h"

namespace dsp {

namespace {

constexpr const char* kHostKey = "network/host";
constexpr const char* kPortKey = "network/port";
constexpr const char* kWindowPosKey = "window/position";
constexpr const char* kWindowMaxKey = "window/maximised";

// The analyzer's options kept between runs: analysis and scale. The generator's level and
// its cap are not among them: a test signal always starts from its safe defaults.
constexpr const char* kAnalyzerOptions[] = {
    "RtaFftBox",     "RtaSmoothingBox", "RtaAveragingBox", "RtaTimeConstantSpin",
    "RtaBlocksSpin", "RtaPeakHoldBox",  "RtaTopSpin",      "RtaRangeSpin"};

QString AnalyzerKey(const QObject* w) {
    return "analyzer/" + w->objectName();
}

QVariant ValueOf(const QWidget* w) {
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentIndex();
    if (auto* s = qobject_cast<const QSpinBox*>(w))
        return s->value();
    if (auto* d = qobject_cast<const QDoubleSpinBox*>(w))
        return d->value();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->isChecked();
    return {};
}

// Sets a remembered value as the user would, so the analyzer follows it; values the control
// cannot hold are left out.
void SetValue(QWidget* w, const QVariant& v) {
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (v.toInt() >= 0 && v.toInt() < c->count())
            c->setCurrentIndex(v.toInt());
    } else if (auto* s = qobject_cast<QSpinBox*>(w)) {
        s->setValue(v.toInt());
    } else if (auto* d = qobject_cast<QDoubleSpinBox*>(w)) {
        d->setValue(v.toDouble());
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setChecked(v.toBool());
    }
}

} // namespace

RememberedSettings::RememberedSettings(TForm1& form, QSettings& settings,
                                       const LinkOptions& options, QObject* parent)
    : QObject(parent), form_(form), settings_(settings), hostGiven_(!options.Host.isEmpty()),
      portGiven_(!options.Port.isEmpty()) {
    setObjectName("RememberedSettings");
    UseDialogFolderSettings(&settings_);
    form_.installEventFilter(this);
}

RememberedSettings::~RememberedSettings() {
    UseDialogFolderSettings(nullptr);
}

void RememberedSettings::Restore() {
    RestoreNetwork();
    RememberAnalyzer();
}

void RememberedSettings::RestoreNetwork() {
    const forms::LinkControls& link = form_.regions().link;
    const std::pair<QLineEdit*, std::pair<const char*, bool>> boxes[] = {
        {link.ipEdit, {kHostKey, hostGiven_}}, {link.portEdit, {kPortKey, portGiven_}}};
    for (const auto& [box, key] : boxes) {
        if (!box)
            continue;
        const QString kept = settings_.value(key.first).toString();
        if (!key.second && !kept.isEmpty()) {
            // A kept value the box refuses (a port out of range) is not restored.
            QString text = kept;
            int at = 0;
            if (!box->validator() || box->validator()->validate(text, at) == QValidator::Acceptable)
                box->setText(kept);
        }
        const char* name = key.first;
        connect(box, &QLineEdit::editingFinished, this,
                [this, box, name] { settings_.setValue(name, box->text()); });
    }
}

// Each option takes its remembered value, then keeps every change the user makes.
void RememberedSettings::RememberAnalyzer() {
    RtaController* rta = form_.Analyzer();
    RtaPanel* panel = rta ? rta->Panel() : nullptr;
    if (!panel)
        return;
    for (const char* name : kAnalyzerOptions) {
        auto* w = panel->findChild<QWidget*>(name);
        if (!w)
            continue;
        if (const QVariant v = settings_.value(AnalyzerKey(w)); v.isValid())
            SetValue(w, v);
        auto keep = [this, w] { settings_.setValue(AnalyzerKey(w), ValueOf(w)); };
        if (auto* c = qobject_cast<QComboBox*>(w))
            connect(c, &QComboBox::currentIndexChanged, this, keep);
        else if (auto* s = qobject_cast<QSpinBox*>(w))
            connect(s, &QSpinBox::valueChanged, this, keep);
        else if (auto* d = qobject_cast<QDoubleSpinBox*>(w))
            connect(d, &QDoubleSpinBox::valueChanged, this, keep);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            connect(b, &QAbstractButton::toggled, this, keep);
    }
}

void RememberedSettings::RestoreWindow() {
    const QVariant kept = settings_.value(kWindowPosKey);
    // Only a place whose title bar is on a screen that still exists.
    if (kept.isValid() && QGuiApplication::screenAt(kept.toPoint() + QPoint(40, 10)))
        form_.move(kept.toPoint());
    if (settings_.value(kWindowMaxKey).toBool() && !form_.Maximised())
        form_.RzBmpButton1Click();
}

void RememberedSettings::SaveWindow() {
    settings_.setValue(kWindowMaxKey, form_.Maximised());
    // A maximised window keeps the place it had before.
    if (!form_.Maximised())
        settings_.setValue(kWindowPosKey, form_.pos());
}

bool RememberedSettings::eventFilter(QObject* watched, QEvent* e) {
    if (watched == &form_ && e->type() == QEvent::Close)
        SaveWindow();
    return QObject::eventFilter(watched, e);
}

} // namespace dsp
