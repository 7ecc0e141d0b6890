/*
 * Tests the SingleWindow template, which gives each window class one instance created on first
 * use, and SingleWindows::DeleteAll, which destroys the live instances. The two dialog classes log
 * their destruction into deleted, so a test can see which windows went and in what order.
 */
#include "../main/OffscreenApp.h"

#include "SingleWindow.h"

#include <gtest/gtest.h>

#include <QDialog>

#include <string>
#include <vector>

namespace {

// Deletions in the order they happened, by window.
std::vector<std::string> deleted;

class FirstWindow : public QDialog, public SingleWindow<FirstWindow> {
    // The friendship lets the base template call the private constructor, so code outside the
    // class and its base cannot construct one.
    friend SingleWindow;
    FirstWindow() = default;

public:
    ~FirstWindow() override { deleted.emplace_back("first"); }
};

class SecondWindow : public QDialog, public SingleWindow<SecondWindow> {
    friend SingleWindow;
    SecondWindow() = default;

public:
    ~SecondWindow() override { deleted.emplace_back("second"); }
};

class SingleWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The application object has to exist before any widget. deleted is shared by all tests,
        // so it is emptied here.
        OffscreenApp();
        deleted.clear();
    }
    // Deleting every window after each test means the next test starts with none.
    void TearDown() override { SingleWindows::DeleteAll(); }
};

TEST_F(SingleWindowTest, EachWindowIsCreatedHiddenOnceAndKept) {
    FirstWindow& first = FirstWindow::instance();
    EXPECT_FALSE(first.isVisible());
    first.show();
    // Closing only hides the window: instance() returns the same object afterwards, and nothing
    // has been deleted.
    first.close();
    EXPECT_EQ(&FirstWindow::instance(), &first);
    EXPECT_NE(static_cast<QWidget*>(&SecondWindow::instance()), static_cast<QWidget*>(&first));
    EXPECT_TRUE(deleted.empty());
}

TEST_F(SingleWindowTest, DeleteAllDeletesEveryWindowNewestFirstAndTheNextUseCreatesItAnew) {
    FirstWindow::instance();
    SecondWindow::instance();
    SingleWindows::DeleteAll();
    EXPECT_EQ(deleted, (std::vector<std::string>{"second", "first"}));

    deleted.clear();
    FirstWindow::instance();
    SingleWindows::DeleteAll();
    EXPECT_EQ(deleted, std::vector<std::string>{"first"});
}

TEST_F(SingleWindowTest, AWindowDeletedOnItsOwnIsCreatedAnewAndNotDeletedTwice) {
    // Deleting the instance by hand clears its slot. instance() then builds a new window, and
    // DeleteAll deletes only that one, giving two "first" entries.
    delete &FirstWindow::instance();
    EXPECT_EQ(deleted, std::vector<std::string>{"first"});
    FirstWindow::instance();
    SingleWindows::DeleteAll();
    EXPECT_EQ(deleted, (std::vector<std::string>{"first", "first"}));
}

} // namespace
