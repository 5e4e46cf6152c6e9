// The processors list: which entries it takes, names kept unique, the name list of --devices.
#include <gtest/gtest.h>

#include "devices/DeviceList.h"

using namespace dsp;

namespace {

SavedDevice Tcp(std::string name, std::string host, int port = 8899) {
    SavedDevice d;
    d.Name = std::move(name);
    d.Host = std::move(host);
    d.Port = port;
    return d;
}

SavedDevice Serial(std::string name, std::string path) {
    SavedDevice d;
    d.Name = std::move(name);
    d.LinkKind = SavedDevice::Kind::Serial;
    d.SerialPath = std::move(path);
    return d;
}

} // namespace

TEST(DeviceList, ChecksEachEntry) {
    const struct {
        const char* what;
        SavedDevice device;
        DeviceError expected;
    } cases[] = {
        {"tcp", Tcp("venue1", "192.168.1.20", 8899), DeviceError::None},
        {"lowest port", Tcp("a", "10.0.0.1", 1), DeviceError::None},
        {"highest port", Tcp("a", "10.0.0.1", 65535), DeviceError::None},
        {"port 0", Tcp("a", "10.0.0.1", 0), DeviceError::BadPort},
        {"port past 65535", Tcp("a", "10.0.0.1", 65536), DeviceError::BadPort},
        {"negative port", Tcp("a", "10.0.0.1", -1), DeviceError::BadPort},
        {"no address", Tcp("a", ""), DeviceError::EmptyHost},
        {"address with a space", Tcp("a", "10.0.0.1 x"), DeviceError::EmptyHost},
        {"serial", Serial("bar", "/dev/ttyUSB0"), DeviceError::None},
        {"serial without a port", Serial("bar", " "), DeviceError::EmptySerial},
        {"empty name", Tcp("", "10.0.0.1"), DeviceError::EmptyName},
        {"name of spaces", Tcp("   ", "10.0.0.1"), DeviceError::EmptyName},
        {"name with a comma", Tcp("a,b", "10.0.0.1"), DeviceError::BadName},
        {"name with a newline", Tcp("a\nb", "10.0.0.1"), DeviceError::BadName},
        {"Chinese name", Tcp("二楼包房", "10.0.0.1"), DeviceError::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckDevice(c.device), c.expected) << c.what;
}

TEST(DeviceList, NamesStayUniqueThroughAddReplaceRemove) {
    DeviceList list;
    EXPECT_EQ(list.Add(Tcp(" venue1 ", "10.0.0.1")), DeviceError::None);
    EXPECT_EQ(list.Add(Serial("venue2", "COM3")), DeviceError::None);
    ASSERT_EQ(list.Items().size(), 2u);
    EXPECT_EQ(list.Items()[0].Name, "venue1"); // trimmed when added

    // The same name again, even written with spaces, is refused and leaves the list as it is.
    EXPECT_EQ(list.Add(Tcp("venue1", "10.0.0.9")), DeviceError::DuplicateName);
    EXPECT_EQ(list.Add(Tcp("venue2 ", "10.0.0.9")), DeviceError::DuplicateName);
    EXPECT_EQ(list.Items().size(), 2u);
    EXPECT_EQ(list.Find("venue1")->Host, "10.0.0.1");

    // Renaming onto another entry's name is refused; onto its own name is an edit.
    EXPECT_EQ(list.Replace("venue1", Tcp("venue2", "10.0.0.1")), DeviceError::DuplicateName);
    EXPECT_EQ(list.Replace("venue1", Tcp("venue1", "10.0.0.2", 9000)), DeviceError::None);
    EXPECT_EQ(list.Find("venue1")->Port, 9000);
    EXPECT_EQ(list.Replace("nowhere", Tcp("x", "10.0.0.2")), DeviceError::UnknownName);
    EXPECT_EQ(list.Replace("venue1", Tcp("venue1", "10.0.0.2", 0)), DeviceError::BadPort);
    EXPECT_EQ(list.Find("venue1")->Port, 9000);

    EXPECT_EQ(list.Remove("nowhere"), DeviceError::UnknownName);
    EXPECT_EQ(list.Remove("venue1"), DeviceError::None);
    EXPECT_EQ(list.Find("venue1"), nullptr);
    ASSERT_EQ(list.Items().size(), 1u);
    EXPECT_EQ(list.Items()[0].Name, "venue2");
    // The freed name can be used again.
    EXPECT_EQ(list.Add(Tcp("venue1", "10.0.0.3")), DeviceError::None);
    EXPECT_EQ(list.Items().back().Name, "venue1");
}

TEST(DeviceList, WhereAndNameLists) {
    EXPECT_EQ(DeviceWhere(Tcp("a", "192.168.1.20", 8899)), "192.168.1.20:8899");
    EXPECT_EQ(DeviceWhere(Tcp("a", "::1", 9000)), "[::1]:9000");
    EXPECT_EQ(DeviceWhere(Serial("a", "/dev/ttyUSB0")), "/dev/ttyUSB0");

    const struct {
        const char* text;
        std::vector<std::string> names;
    } cases[] = {
        {"a", {"a"}},
        {"a,b,c", {"a", "b", "c"}},
        {" a , b ", {"a", "b"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {"", {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitDeviceNames(c.text), c.names) << c.text;
}

TEST(DeviceList, ErrorTextsNameTheEntryInBothLanguages) {
    for (const DeviceError e :
         {DeviceError::BadName, DeviceError::DuplicateName, DeviceError::EmptyHost,
          DeviceError::BadPort, DeviceError::EmptySerial, DeviceError::UnknownName}) {
        EXPECT_NE(DeviceErrorText(e, "venue7", false).find("venue7"), std::string::npos);
        EXPECT_NE(DeviceErrorText(e, "venue7", true).find("venue7"), std::string::npos);
        EXPECT_NE(DeviceErrorText(e, "venue7", true), DeviceErrorText(e, "venue7", false));
    }
    EXPECT_EQ(DeviceErrorText(DeviceError::None, "x", false), "");
}
