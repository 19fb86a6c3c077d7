/*
 * Checks how two version texts are ordered and what that means for an install. compareVersions
 * gives 1, -1 or 0, or no value when the texts can't be ordered; installKindFor and
 * describeInstall turn an installed and an offered version into a kind of install and the sentence
 * for the user. All cases are table rows, so a new rule needs just a new row.
 */
#include <gtest/gtest.h>

#include "model/ProductVersion.h"

using namespace ZovAudio;

TEST (ProductVersion, ComparesNumberByNumber)
{
    struct Case
    {
        const char* a;
        const char* b;
        // Sign of a compared with b; nullopt means that no order can be told, which is not the
        // same as 0.
        std::optional<int> order;
    };
    const Case cases[] = {
        { "1.10", "1.9", 1 },   // numbers, not text
        { "1.9", "1.10", -1 },
        { "2.0", "2.0.0", 0 },   // a missing part is 0
        { "2.0.1", "2.0", 1 },
        { "1.1.2", "1.1.2", 0 },
        { " 1.2 ", "1.2", 0 },
        { "01.2", "1.2", 0 },
        { "10.0.0", "9.99.99", 1 },
        // A part of any length is a number: longer is larger, leading zeros count for nothing.
        { "1.1000000000000", "1.999999999999", 1 },   // 13 digits after 12
        { "1.999999999999", "1.1000000000000", -1 },
        { "99999999999999999999", "99999999999999999998", 1 },   // beyond 64 bits
        { "1.2.99999999999999999999", "1.2.100000000000000000000", -1 },
        { "0000000000000001.0", "1", 0 },
        { "1.00000000000000000000", "1", 0 },
        { "1.0.0.0.0.0.1", "1", 1 },
        { "12345678901234567890.1", "12345678901234567891.0", -1 },   // the same length: digit by digit
        { "1.2.0-beta", "1.2.0-beta", 0 },                            // not numbers: only the same text is the same
        { "1.2.0-beta", "1.2.0", std::nullopt },
        { "1..2", "1.2", std::nullopt },
        { "v1.2", "1.2", std::nullopt },
    };

    // Both sides are optionals, so a missing order can't pass for "equal".
    for (auto& c : cases)
        EXPECT_EQ (compareVersions (c.a, c.b), c.order) << c.a << " vs " << c.b;
}

TEST (ProductVersion, TellsWhatInstallingOverTheInstalledVersionIs)
{
    struct Case
    {
        const char* installed;
        const char* offered;
        InstallKind kind;
        const char* sentence;
    };
    // An empty installed version means that nothing is installed. "1.2-rc1" can't be ordered
    // against "1.1.2", so it is neither update nor downgrade but a replacement. In the last row
    // the first two parts are equal and a 14-digit third part is larger than 2, so the installed
    // version is the newer one.
    const Case cases[] = {
        { "", "1.1.2", InstallKind::firstInstall, "INSTALL installs Quorvex Light 1.1.2." },
        { "1.1.0", "1.1.2", InstallKind::update, "Quorvex Light 1.1.0 is installed: INSTALL updates it to 1.1.2." },
        { "1.1.2", "1.1.2", InstallKind::repair, "Quorvex Light 1.1.2 is installed: INSTALL repairs it." },
        { "1.2.0", "1.1.2", InstallKind::downgrade, "Quorvex Light 1.2.0 is installed. This installer has the older 1.1.2." },
        { "1.2-rc1", "1.1.2", InstallKind::replacement, "Quorvex Light 1.2-rc1 is installed: INSTALL replaces it with 1.1.2." },
        { "1.1.20260101000000", "1.1.2", InstallKind::downgrade,
          "Quorvex Light 1.1.20260101000000 is installed. This installer has the older 1.1.2." },
    };

    for (auto& c : cases)
    {
        EXPECT_EQ (installKindFor (c.installed, c.offered), c.kind) << c.installed;
        // Kind and sentence are checked from the same pair of versions, so the two functions can't
        // drift apart unnoticed.
        EXPECT_EQ (describeInstall ("Quorvex Light", c.installed, c.offered), c.sentence);
    }
}
