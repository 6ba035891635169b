#include "core/LoginState.h"
#include "platform/CConnection.h"
#include "tests/vouchers/VoucherWindowFixture.h"

#include <memory>

namespace {

class SecondConnectionTest : public VoucherWindowFixture {};

// A second connection takes its session from the server's login procedures, not from a copy of the
// first one's: the login is checked again, so a password changed since leaves it without a session
// while the main connection keeps its own.
TEST_P(SecondConnectionTest, TakesItsSessionFromTheServersLogin) {
    logIn(1);
    if (HasFatalFailure()) return;
    const auto setYear = [](CConnection& c) {
        QVariantList year{int(gFiscalYear), QVariant()};
        c.ClearErrors();
        return c.ExecSP(QStringLiteral("Session_FiscalYear"), year);
    };
    {
        const std::unique_ptr<CConnection> second = gMainConn->OpenSecondConnection();
        ASSERT_TRUE(second->isOpen());
        EXPECT_EQ(setYear(*second), 0) << second->FirstErrorText().toStdString();
    }
    ASSERT_TRUE(gMainConn->Execute(
        QStringLiteral("UPDATE DurvaneSecurity.Users SET PasswordHash = 'changed' WHERE UserId = 1")))
        << gMainConn->FirstErrorText().toStdString();
    const std::unique_ptr<CConnection> second = gMainConn->OpenSecondConnection();
    EXPECT_NE(setYear(*second), 0);
    EXPECT_EQ(setYear(*gMainConn), 0) << gMainConn->FirstErrorText().toStdString();
}

DAFTAR_ENGINES(SecondConnectionTest);

} // namespace
