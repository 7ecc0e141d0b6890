/*
 * Checks that, with no prompter installed, ShowMessage writes "title: text" as one line to
 * standard error.
 */
#include "Prompt.h"

#include <gtest/gtest.h>

namespace {

TEST(Prompt, WithoutAPrompterTheMessageGoesToStandardError) {
    Prompt::Install(nullptr);
    testing::internal::CaptureStderr();
    Prompt::ShowMessage("Port not found", "Log Message", Prompt::Icon::Exclamation);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Log Message: Port not found\n");
}

} // namespace
