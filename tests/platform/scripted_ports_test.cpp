/*
 * Checks the scripted ports, which record each dialog and reply from answers queued beforehand, so
 * code that asks questions can run without a user.
 */
#include <gtest/gtest.h>

#include "platform/scripted_ports.h"

TEST(ScriptedPorts, RecordsWhatIsShownAndAnswersFromTheQueue) {
  ScriptedPorts io;
  io.show_error("Bad file");
  io.show_warning("Careful");
  // Answers are used in queue order: No goes to the first question, Yes to the second.
  io.answer(Answer::No);
  io.answer(Answer::Yes);
  EXPECT_FALSE(io.confirm("Erase?"));
  EXPECT_TRUE(io.confirm("Really?"));
  io.choose_open("/tmp/a.dif", 2);
  auto c = io.open_file({"Open", "DIF|*.dif|All|*.*", 1, "/tmp", "", ""});
  ASSERT_TRUE(c);
  EXPECT_EQ(c->filter_index, 2);
  ASSERT_EQ(io.open_requests.size(), 1u);
  EXPECT_EQ(io.open_requests[0].filter, "DIF|*.dif|All|*.*");
  EXPECT_EQ(io.errors(), std::vector<std::string>{"Bad file"});
  EXPECT_EQ(io.warnings(), std::vector<std::string>{"Careful"});
  EXPECT_EQ(io.last_message(), "Really?");
}

TEST(ScriptedPorts, AnUnqueuedDialogFailsWithItsText) {
  ScriptedPorts io;
  try {
    io.ask("Overwrite the file?");
    FAIL();
  } catch (const UnexpectedDialog& e) {
    EXPECT_NE(std::string(e.what()).find("Overwrite the file?"), std::string::npos);
  }
  // Nothing was queued, so the dialog throws instead of inventing a reply.
  EXPECT_THROW(io.save_file({"Save", "CRY|*.cry", 1, "", "", ""}), UnexpectedDialog);
}
