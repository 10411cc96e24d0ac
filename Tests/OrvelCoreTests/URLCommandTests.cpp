#include "OrvelCore/URLCommand.h"

using namespace OrvelCore::URLCommands;

TEST(URLCommand, ReadsEveryAcceptedForm) {
    const std::vector<std::pair<std::string, URLCommand>> cases = {
        {"karvo://lock", Lock{}},
        {"KARVO://LOCK", Lock{}},
        {"karvo://lock/anything?x=1", Lock{}},
        {"karvo://someone:secret@lock:80", Lock{}},
        {"karvo://private?x=1", PrivateApps{Switch::toggle}},
        {"karvo://private#x", PrivateApps{Switch::toggle}},
        {"KARVO://BLUR/ON", QuickBlur{Switch::on}},
        {"karvo://blur/off?/on", QuickBlur{Switch::off}},
    };
    for (const auto& [url, command] : cases) EXPECT_EQ(parse(url, "karvo"), command) << url;

    const std::pair<std::string, Switch> forms[] = {{"", Switch::toggle},
                                                    {"/", Switch::toggle},
                                                    {"/toggle", Switch::toggle},
                                                    {"/on", Switch::on},
                                                    {"/off", Switch::off}};
    for (const auto& [path, change] : forms) {
        EXPECT_EQ(parse("karvo://private" + path, "karvo"), URLCommand(PrivateApps{change}));
        EXPECT_EQ(parse("karvo://blur" + path, "karvo"), URLCommand(QuickBlur{change}));
        EXPECT_EQ(parse("karvo://focus" + path, "karvo"), URLCommand(FocusBlur{change}));
    }
}

TEST(URLCommand, UnderstandsNothingElse) {
    for (const char* url : {"",
                            "karvo",
                            "karvo:",
                            "karvo:lock",
                            "karvo:/lock",
                            "karvo://",
                            "karvo:///lock",
                            "other://lock",
                            "://lock",
                            "//lock",
                            " karvo://lock",
                            "karvo://lock ",
                            "karvo://sleep",
                            "karvo://locks",
                            "karvo://lock:door",
                            "karvo://blur/off/",
                            "karvo://blur/maybe",
                            "karvo://blur//on",
                            "karvo://blur/on/off",
                            "karvo://[lock]",
                            "karvo://private@"})
        EXPECT_FALSE(parse(url, "karvo")) << url;
    EXPECT_FALSE(parse("KARVO://lock", "KARVO")) << "the given scheme is compared as it is";
}
