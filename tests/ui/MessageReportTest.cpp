#include <gtest/gtest.h>

#include <string>

#include "ui/MessageReport.h"

namespace zen {
namespace {

TEST(MessageReport, WritesTheWindowAndEachBoxShownAndDismissedAndNothingElse) {
#ifdef __EMSCRIPTEN__
  // GoogleTest takes stderr over by its descriptor, which the browser build's C library does
  // not write its stderr through under node; the desktop builds check the lines.
  GTEST_SKIP() << "stderr cannot be captured under node";
#endif
  MessageReport report;
  Trace& trace = report;
  ::testing::internal::CaptureStderr();
  trace.Message(1, "Error", "Не найден файл zennovar.dat, будете в тишине играть");
  trace.Dismiss(1);
  trace.Window(15360, 11520);
  trace.Tick("Timer1", 0);
  trace.Label("Label1", "3");
  trace.Message(1, "Zennovar", "Нажмите ОК как будете готовы.");
  trace.Message(2, "Zennovar", "");
  trace.Dismiss(2);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "zennovar: message 1 shown: Error: Не найден файл zennovar.dat, будете в тишине "
            "играть\n"
            "zennovar: message 1 dismissed\n"
            "zennovar: window loaded\n"
            "zennovar: message 1 shown: Zennovar: Нажмите ОК как будете готовы.\n"
            "zennovar: message 2 shown: Zennovar: \n"
            "zennovar: message 2 dismissed\n");
}

}  // namespace
}  // namespace zen
