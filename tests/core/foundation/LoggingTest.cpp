/*
 * Tests the level filter, the tags and the output of the three loggers. A message passes if its
 * level is at least the minimum given to make, and is then written as tag, colon and text. The
 * report logger keeps such lines in memory, the console logger prints them and the null logger
 * drops them.
 */
#include "core/foundation/Zorun_LoggerConsole.h"
#include "core/foundation/Zorun_LoggerNull.h"
#include "core/foundation/Zorun_LoggerReport.h"

#include <gtest/gtest.h>

#include <thread>

namespace Zorun {
namespace {

using Lines = std::vector<std::string>;

TEST(Logger, LevelNamesByDecade) {
    // The tens digit picks the tag, so 29 is still INF and 30 is WNG; from 50 up to 255 it stays
    // CRI.
    const std::vector<std::pair<int, std::string>> cases = {{0, "MSG"},  {9, "MSG"},  {10, "DBG"}, {29, "INF"},
                                                            {30, "WNG"}, {49, "ERR"}, {50, "CRI"}, {255, "CRI"}};
    for (const auto& [level, tag] : cases) {
        EXPECT_EQ(Logger::levelName(static_cast<std::uint8_t>(level)), tag) << level;
    }
}

TEST(Logger, DropsMessagesBelowTheMinimum) {
    const auto report = LoggerReport::make(30);
    Logging& logging = *report;
    logging.debug("d");
    logging.info("i");
    logging.log(29, "29");
    // A level equal to the minimum is kept.
    logging.log(30, "30");
    logging.error("e");
    logging.log(255, "top");
    EXPECT_EQ(report->messages(), (Lines{"WNG:30", "ERR:e", "CRI:top"}));
}

TEST(Logger, ReportKeepsLinesInArrivalOrder) {
    const auto report = LoggerReport::make(0);
    report->info("a");
    report->critical("b");
    report->warning("");
    EXPECT_EQ(report->messages(), (Lines{"INF:a", "CRI:b", "WNG:"}));
}

TEST(Logger, ReportTakesLinesFromManyThreads) {
    const auto report = LoggerReport::make(0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&report] {
            for (int i = 0; i < 1000; ++i) {
                report->info("x");
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // Read after all joins. A lost line would give fewer than 4 * 1000; the order between threads
    // is left open.
    EXPECT_EQ(report->messages().size(), 4000u);
}

TEST(Logger, ConsoleWritesTagColonMessage) {
    const auto console = LoggerConsole::make(0);
    ::testing::internal::CaptureStdout();
    console->debug("connected");
    console->info("");
    console->log(5, "raw");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "DBG:connected\nINF:\nMSG:raw\n");
}

TEST(Logger, NullOutputsNothing) {
    const auto null = LoggerNull::make(0);
    ::testing::internal::CaptureStdout();
    null->critical("x");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    // The minimum of 0 lets the critical message through, so the silence comes from the logger
    // itself.
    EXPECT_EQ(null->minimumLevel(), 0);
}

}  // namespace
}  // namespace Zorun
