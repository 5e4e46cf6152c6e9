#include "forms/kit/Fields.h"

#include "forms/kit/BoxPaint.h"
#include "forms/kit/MeasureCache.h"
#include "forms/kit/Palette.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>

namespace dsp {

namespace {

void SetTextColor(QWidget& w, const QColor& c) {
    QPalette pal = w.palette();
    pal.setColor(QPalette::WindowText, c);
    w.setPalette(pal);
}

} // namespace

QSize MeasuredLabel::sizeHint() const {
    return kit::CachedLabelHints(*this).hint;
}

QSize MeasuredLabel::minimumSizeHint() const {
    return kit::CachedLabelHints(*this).minimum;
}

StatusPane::StatusPane(QWidget* parent) : MeasuredLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setProperty("kit", "pane");
    SetTextColor(*this, QColor(0x2B, 0x5C, 0x8A));
}

// A white box with a light border.
void StatusPane::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    kit::PaintBox(p, rect(), QColor(0xFF, 0xFF, 0xFF), QColor(0xD6, 0xDA, 0xE0), 2);
    p.end();
    QLabel::paintEvent(e);
}

ValueEdit::ValueEdit(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignCenter);
    setProperty("kit", "edit");
    // The box is drawn here (see paintEvent); the text keeps the place it has inside a
    // one-pixel border with one pixel of padding at the sides.
    setFrame(false);
    setTextMargins(2, 1, 2, 1);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xFF));
    pal.setColor(QPalette::Disabled, QPalette::Base, QColor(0xF0, 0xF1, 0xF3));
    pal.setColor(QPalette::Highlight, kit::Accent);
    pal.setColor(QPalette::Disabled, QPalette::Text, QColor(0xA0, 0xA0, 0xA0));
    setPalette(pal);
}

// A white box with a grey border, the accent border while it has the focus; a greyed box
// when disabled.
void ValueEdit::paintEvent(QPaintEvent* e) {
    QLineEdit::paintEvent(e);
    QPainter p(this);
    const QColor border = hasFocus() ? kit::Accent : QColor(0xC9, 0xCE, 0xD6);
    kit::PaintBox(p, rect(), QColor(), border, 2);
}

void ValueEdit::mousePressEvent(QMouseEvent* e) {
    QLineEdit::mousePressEvent(e);
    emit clicked();
}

void ValueEdit::keyPressEvent(QKeyEvent* e) {
    if (keyFilter_ && keyFilter_(*this, *e))
        return;
    QLineEdit::keyPressEvent(e);
}

void ValueEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    emit focusLost();
}

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
    setFocusPolicy(Qt::NoFocus);
    setProperty("kit", "combo");
    setMinimumHeight(kMinimumHeight);
    QPalette pal = palette();
    pal.setColor(QPalette::Disabled, QPalette::Text, QColor(0xA0, 0xA0, 0xA0));
    setPalette(pal);
}

// A white rounded box (greyed when disabled), the current text at the left and a small flat
// triangle as the drop-down mark at the right edge.
void ComboBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool enabled = isEnabled();
    kit::PaintBox(p, rect(), enabled ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xF0, 0xF1, 0xF3),
                  QColor(0xC9, 0xCE, 0xD6), 2);
    const QRect field(3, 1, width() - 20, height() - 2);
    p.save();
    p.setClipRect(field);
    style()->drawItemText(&p, field, Qt::AlignLeft | Qt::AlignVCenter, palette(), enabled,
                          currentText(), QPalette::Text);
    p.restore();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(enabled ? QColor(128, 128, 128) : QColor(190, 190, 190));
    const qreal cx = width() - 8.5;
    const qreal cy = height() / 2.0;
    const QPointF tri[3] = {{cx - 3.5, cy - 1.5}, {cx + 3.5, cy - 1.5}, {cx, cy + 2.5}};
    p.drawPolygon(tri, 3);
}

// A style or font change makes QComboBox build its pop-up list (to update the list's item
// painter), which would build every pop-up list of the window when the window's style is set.
// Until the list is first opened there is nothing to update: it is built then, with the style
// of that moment. QComboBox would keep the size hints it worked out under the old style, so
// the hints are worked out here, as QComboBox does for a list of plain texts, under the
// current one.
void ComboBox::changeEvent(QEvent* e) {
    const bool lookChange = e->type() == QEvent::StyleChange || e->type() == QEvent::FontChange;
    if (lookChange && !PopupBuilt()) {
        QWidget::changeEvent(e);
        updateGeometry();
        return;
    }
    QComboBox::changeEvent(e);
}

// Under a style sheet the default menu-like rows draw the current row with the box's own look
// (a blank bordered row); plain item rows draw it highlighted with its text. Given to the list
// when it is first opened, so that the list is not built before.
void ComboBox::showPopup() {
    if (!qobject_cast<QStyledItemDelegate*>(itemDelegate()) || itemDelegate()->parent() != this)
        setItemDelegate(new QStyledItemDelegate(this));
    QPalette pal = view()->palette();
    pal.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xFF));
    pal.setColor(QPalette::Highlight, kit::Accent);
    pal.setColor(QPalette::HighlightedText, QColor(0xFF, 0xFF, 0xFF));
    view()->setPalette(pal);
    QComboBox::showPopup();
}

// The pop-up list lives in a frame that QComboBox makes its own child when it first needs it.
bool ComboBox::PopupBuilt() const {
    for (const QObject* child : children())
        if (child->inherits("QComboBoxPrivateContainer"))
            return true;
    return false;
}

QSize ComboBox::HintFromStyle() const {
    const QFontMetrics& fm = fontMetrics();
    QSize sh;
    if (count() == 0)
        sh.setWidth(7 * fm.horizontalAdvance(QLatin1Char('x')));
    for (int i = 0; i < count(); ++i)
        sh.setWidth(std::max(sh.width(), kit::CachedTextWidth(font(), itemText(i))));
    if (minimumContentsLength() > 0)
        sh.setWidth(
            std::max(sh.width(), minimumContentsLength() * fm.horizontalAdvance(QLatin1Char('X'))));
    sh.setHeight(std::max(int(std::ceil(QFontMetricsF(fm).height())), 14) + 2);
    // The box around the text: a one-pixel border, two pixels of padding at the sides, the
    // drop-down mark's 14 pixels and at least the minimum height.
    return QSize(sh.width() + 22, std::max(sh.height(), kMinimumHeight - 2) + 2);
}

QSize ComboBox::sizeHint() const {
    return HintFromStyle();
}

QSize ComboBox::minimumSizeHint() const {
    return HintFromStyle();
}

TextLabel::TextLabel(QWidget* parent, bool swaps) : MeasuredLabel(parent), swaps_(swaps) {}

void TextLabel::setTextColor(const QColor& c) {
    SetTextColor(*this, c);
}

void TextLabel::mouseDoubleClickEvent(QMouseEvent* e) {
    QLabel::mouseDoubleClickEvent(e);
    emit doubleClicked();
}

TypeLabel::TypeLabel(Role role, QWidget* parent) : MeasuredLabel(parent), role_(role) {
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
    setProperty("kit", role == Role::TypeMark ? "typemark" : "pointlabel");
    if (role == Role::PointLabel) {
        QFont f = font();
        f.setBold(true);
        setFont(f);
    }
    SetTextColor(*this,
                 role == Role::TypeMark ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x5A, 0x62, 0x70));
}

void TypeLabel::setHighlighted(bool on) {
    if (on == highlighted_)
        return;
    highlighted_ = on;
    QColor text;
    if (role_ == Role::TypeMark)
        text = on ? QColor(0x80, 0x80, 0x80) : QColor(0xFF, 0xFF, 0xFF);
    else
        text = on ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x5A, 0x62, 0x70);
    SetTextColor(*this, text);
    update();
}

// Type marks: a grey face, or a white face with a grey border when selected. Point labels:
// no face, or the accent face when selected.
void TypeLabel::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const QColor grey(0x9A, 0xA1, 0xAC);
    if (role_ == Role::TypeMark)
        kit::PaintBox(p, rect(), highlighted_ ? QColor(0xFF, 0xFF, 0xFF) : grey,
                      highlighted_ ? grey : QColor(), 2);
    else if (highlighted_)
        kit::PaintBox(p, rect(), kit::Accent, QColor(), 2);
    p.end();
    QLabel::paintEvent(e);
}

void TypeLabel::mousePressEvent(QMouseEvent* e) {
    QLabel::mousePressEvent(e);
    if (e->button() == Qt::LeftButton)
        emit clicked();
}

} // namespace dsp
