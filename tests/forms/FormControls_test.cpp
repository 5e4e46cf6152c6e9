// The typed control pointers the form builders hand out: each points at the control of its
// name (the one the language switch and the tests find by name), in both variants, and no
// two entries share a control.
#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QSet>
#include <QTableWidget>
#include <QtTest>

#include "app/MainWindow.h"
#include "forms/kit/Kit.h"

using namespace dsp;

Q_DECLARE_METATYPE(dsp::Variant)

namespace {

struct Entry {
    QObject* control;
    QString name;
};

template <class T, size_t N>
void AddAll(QList<Entry>& out, const std::array<T*, N>& controls, const QStringList& names) {
    QCOMPARE(qsizetype(N), names.size());
    for (size_t i = 0; i < N; ++i)
        out.append({controls[i], names[qsizetype(i)]});
}

// Every pointer of the window's controls with the objectName it must carry; entries that a
// variant lacks are left out.
QList<Entry> Expected(const forms::MainFormRegions& r, Variant v) {
    const forms::FormControls& c = r.controls;
    QList<Entry> e = {
        {c.window.minimise, "RzBmpButton2"},
        {c.window.maximise, "RzBmpButton1"},
        {c.window.close, "RzBmpButton3"},
        {c.window.title, "RzLabel9"},
        {c.window.subtitle, "TitleProductLabel"},
        {r.titleBar, "Image2"},
        {r.mainGroup, "MainGroupBox"},
        {r.settingsGroup, "RzGroupBox2"},
        {r.buttonBar, "RzGroupBox17"},
        {c.window.logoLabel, "SysLogoLabel"},
        {c.window.logoEdit, "SysLogoEdit"},
        {c.window.langBtn, "RzToolButton11"},
        {c.window.spectrumBtn, "PinPPBtn"},
        {c.window.lowTriggerBtn, "PinDCFBtn"},
        {c.window.analyzerBtn, "RtaBtn"},
        {c.window.classicTiming, "ClassicTimingBox"},
        {c.window.networkGroup, "SysNetGroup"},
        {c.window.fileGroup, "SysFileGroup"},
        {c.window.example, "Example"},
        {c.window.focusSink, "Examplexx"},
        {c.files.deleteMenu, "DeletePopupMenu"},
        {c.files.deleteItem, "DeleteMenuItem"},
        {c.window.copyMenu, "CopyPopupMenu"},
        {c.bar.singDiscoGroup, "SingleDiscoGrop"},
        {c.bar.autoBtn, "AutoModeBtn"},
        {c.bar.manualBtn, "ManulModeBtn"},
        {c.bar.singBtn, "SingModeBtn"},
        {c.bar.discoBtn, "DiscoModeBtn"},
        {c.bar.eqPassGroup, "EQPassGrop"},
        {c.bar.bypassBtn, "MusEQAllpassBtn"},
        {c.bar.resetBtn, "EQResetBtn"},
        {c.bar.copyGroup, "CopyGrop"},
        {c.bar.leftBtn, "LeftBtn"},
        {c.bar.sameBtn, "SameBtn"},
        {c.bar.rightBtn, "RightBtn"},
        {c.system.inputBox, "SysInputBox"},
        {c.system.auxGainBox, "AUXGainBox"},
        {c.system.inputLabel, "InputLabel"},
        {c.system.musicGain, "MusGain1Edit"},
        {c.system.musicGainSpin, "MusGain1UpDown"},
        {c.system.blueLabel, "BlueStrLabel"},
        {c.system.blueName, "BlueNameEdit"},
        {c.system.blueOk, "RzBmpButton5"},
        {c.locks.gatePassword, "PanelPassWordEdit"},
        {c.locks.gateOk, "RzBmpButton4"},
        {c.locks.oldPassword, "PassPanelLabel1"},
        {c.locks.newPassword, "NewPassLabel1"},
        {c.locks.checkOld, "RzBmpButton22"},
        {c.locks.modify, "RzBmpButton23"},
        {c.locks.hintModePage, "HintModePage"},
        {c.modes.hintLoadGroup, "SysHintLoadGrop"},
        {r.link.linkBtn, "LinkBtn"},
        {r.link.unlinkBtn, "UnLinkBtn"},
        {r.link.linkLabel, "LinkLabel"},
        {r.link.deviceId, "DeviceIDLabel"},
        {r.link.comPorts, "ComComboBox1"},
        {r.link.ipEdit, "IPstrEdit"},
        {r.link.portEdit, "IPPortStrEdit"},
        {r.pages.auxPages, "AuxPageCtrol"},
        {r.pages.effectPages, "EffPageControl"},
        {r.pages.micLimiter, "AdvGroupBox1"},
        {r.pages.micNoiseGate, "AdvGroupBox16"},
        {r.pages.outputSheet, "AdvTabSheet4_Main"},
        {r.pages.outputLimiter, "OutLimiteGroup"},
        {r.pages.outputScrollBar, "MainPanScrollBar"},
        {r.pages.musicScrollBar, "MusPanScrollBar"},
        {r.pages.micScrollBar, "MicPanScrollBar"},
        {r.pages.echoScrollBar, "EchoPanScrollBar"},
        {r.pages.reverbScrollBar, "RvbPanScrollBar"},
        {r.eqPassLabel, "EQPassLabel"},
        {r.graphPanel, "AdvPanel1"},
        {r.plotFrame, "AdvPanel2"},
        {r.plot, "Image1"},
        {r.gate, "FirstCheckGrop"},
        {r.channelPages, "FormPageItem"},
        {r.settingsPages, "AdvPageControl1"},
        {r.pages.leftMute, "MainLmuteBtn"},
        {r.pages.leftDelayLabel, "OutLDelayLabel"},
    };
    AddAll(e, r.pages.auxGainEdits,
           {"AUXMUSGainEdit1", "AUXMUSGainEdit2", "AUXMUSGainEdit3", "AUXMICGainEdit1",
            "AUXMICGainEdit2", "AUXMICGainEdit3"});
    AddAll(e, r.pages.auxLimitGainEdits,
           {"AUXMUS2GainEdit1", "AUXMUS2GainEdit2", "AUXMUS2GainEdit3", "AUXMIC2GainEdit1",
            "AUXMIC2GainEdit2", "AUXMIC2GainEdit3"});
    AddAll(e, r.pages.hintBandGroups,
           {"HintEQGroupBox1", "HintEQGroupBox2", "HintEQGroupBox3", "HintEQGroupBox4",
            "HintEQGroupBox5"});
    // The output groups hold the limiter group a second time.
    for (size_t i = 1; i < r.pages.outputGroups.size(); ++i)
        e.append({r.pages.outputGroups[i],
                  QStringList{"OutLimiteGroup", "AdvGroupBox6", "OutLHPGroup", "AdvGroupBox21",
                              "AdvGroupBox34", "AdvGroupBox7"}[qsizetype(i)]});
    AddAll(e, c.window.pageButtons,
           {"FormMusTabBtn", "FormOut2TabBtn", "FormMICATabBtn", "FormMICBTabBtn", "FormEFFTabBtn",
            "FormMAINTabBtn", "FormSURTabBtn", "FormCENTabBtn", "FormSUBTabBtn", "FormHintTabBtn",
            "FormOut4TabBtn", "FormAUXTabBtn", "HintAuxBtn", "FormOut7TabBtn", "FormOut8TabBtn"});
    // Section 25 by slot: master, maximum, start; microphone, music, effect in each.
    AddAll(e, c.system.volumeBars,
           {"SysMicNormalVolBar", "SysMusNormalVolBar", "SysEffNormalVolBar", "SysMicMaxVolBar",
            "SysMusMaxVolBar", "SysEffMaxVolBar", "SysMicStartVolBar", "SysMusStartVolBar",
            "SysEffStartVolBar"});
    AddAll(e, c.system.volumePanes,
           {"SysMicNormalVolPane", "SysMusNormalVolPane", "SysEffNormalVolPane", "SysMicMaxVolPane",
            "SysMusMaxVolPane", "SysEffMaxVolPane", "SysMicStartVolPane", "SysMusStartVolPane",
            "SysEffStartVolPane"});
    AddAll(e, c.system.maxMarkers, {"MicMaxImage", "MusMaxImage", "EffMaxImage"});
    AddAll(e, c.system.startMarkers, {"MicStartImage", "MusStartImage", "EffStartImage"});
    AddAll(e, c.system.valueLabels, {"micLabel", "musLabel", "EffLabel"});
    AddAll(e, c.system.volRunButtons, {"SysVolRunBtn1", "SysVolRunBtn2"});
    AddAll(e, c.system.panelButtons, {"SysPanelBtn1", "SysPanelBtn2"});
    AddAll(e, c.system.micEffectEdits, {"MICAEffectEdit", "MICBEffectEdit"});
    AddAll(e, c.locks.hintButtons, {"HintMusBtn", "HintMicABtn", "HintMicBBtn", "HintSysBtn"});
    AddAll(e, c.modes.boxes, {"SysModeBox", "SysMode2Box", "SysMode3Box"});
    AddAll(e, c.modes.nameEdits, {"PresetModeEdit", "PresetMode2Edit", "PresetMode3Edit"});
    AddAll(e, c.modes.loadBtns, {"SysLoadModeBtn", "SysLoad2ModeBtn", "SysLoad3ModeBtn"});
    AddAll(e, c.modes.saveBtns, {"SysSaveModeBtn", "SysSave2ModeBtn"});
    AddAll(e, c.modes.factory,
           {"SysFactoryBtn", "SysFactoryBtn2", "SysFactoryBtn3", "SysFactoryBtn4", "SysFactoryBtn5",
            "SysFactoryBtn6", "SysFactoryBtn7"});
    AddAll(e, c.files.lists, {"ValueListEditor1", "ValueListEditor2"});
    AddAll(e, c.files.boxes, {"FileListBox1", "FileListBox2"});
    AddAll(e, c.files.edits, {"FileEdit", "FileEdit2"});
    AddAll(e, c.files.saveBtns, {"RzBmpButton120", "HintSavetoPCBtn"});
    AddAll(e, c.files.loadBtns, {"RzBmpButton119", "HintLoadPCBtn"});
    if (v == Variant::A) {
        e.append({r.pages.rightMute, "MainRmuteBtn"});
        e.append({r.pages.rightDelayLabel, "OutRDelayLabel"});
        e.append({r.pages.rightDelayBar, "MainRdelayBar"});
        e.append({r.pages.rightDelayPane, "MainRdelayPane"});
        e.append({c.system.cenRoutingBox, "SysCenRoutingBox"});
        e.append({c.system.subRoutingBox, "SysSubRoutingBox"});
    } else {
        AddAll(e, c.system.lrButtons, {"SysLRBtn1", "SysLRBtn2"});
    }
    return e;
}

} // namespace

class FormControlsTest : public QObject {
    Q_OBJECT
private slots:
    void pointersNameTheirControls_data() {
        QTest::addColumn<Variant>("variant");
        QTest::newRow("A") << Variant::A;
        QTest::newRow("B") << Variant::B;
    }

    void pointersNameTheirControls() {
        QFETCH(Variant, variant);
        TForm1 form(variant);
        const QList<Entry> expected = Expected(form.regions(), variant);
        QCOMPARE(form.regions().pages.outputGroups[0], form.regions().pages.outputLimiter);
        QSet<QObject*> seen;
        for (const Entry& e : expected) {
            QVERIFY2(e.control, qPrintable(e.name + " is not filled"));
            QCOMPARE(e.control->objectName(), e.name);
            // The control found by that name is this one (no second control of the name).
            QCOMPARE(form.findChild<QObject*>(e.name), e.control);
            QVERIFY2(!seen.contains(e.control), qPrintable(e.name + " is listed twice"));
            seen.insert(e.control);
        }
    }

    // Controls a variant does not have stay null rather than pointing elsewhere.
    void absentControlsStayNull() {
        TForm1 a(Variant::A);
        QVERIFY(!a.regions().controls.system.lrButtons[0]);
        QVERIFY(!a.regions().controls.system.lrButtons[1]);
        TForm1 b(Variant::B);
        QVERIFY(!b.regions().controls.system.cenRoutingBox);
        QVERIFY(!b.regions().controls.system.subRoutingBox);
        QVERIFY(!b.regions().pages.rightMute);
        QVERIFY(!b.regions().pages.rightDelayBar);
    }
};

QTEST_MAIN(FormControlsTest)
#include "FormControls_test.moc"
