/*
 * Tests the queue that effect commands join when they are constructed. Each test publishes a fresh
 * EffectList as GeneralInformation::effectList, and every new LoggingEffect lands on it without
 * the test keeping the pointer. Run executes the queue, including commands queued by those that
 * run, and the shared log records the order of runs and deletions. SetUp saves the previously
 * published list and TearDown restores it, so no test leaves its own list published.
 */
#include "screens/effects/effect_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/general_information.h"
#include "screens/effects/effect.h"

namespace {

// Publishes a fresh effect list for the test, as Progress does for the game.
class EffectListTest : public ::testing::Test {
  protected:
    // The prior list is kept in saved_ so TearDown can put it back.
    void SetUp() override {
        saved_ = GeneralInformation::effectList;
        list_ = new EffectList;
        GeneralInformation::effectList = list_;
    }
    void TearDown() override {
        delete list_;
        GeneralInformation::effectList = saved_;
    }
    // Nulling list_ makes TearDown's delete a no-op on a null pointer.
    void ShutDown() {
        delete list_;
        list_ = nullptr;
    }

    EffectList* list_ = nullptr;
    // Every LoggingEffect of a test writes into this log by reference.
    std::vector<std::string> log_;

  private:
    EffectList* saved_ = nullptr;
};

// Logs its run and its deletion; queues `follow` more commands, one after the other, as a chain.
class LoggingEffect : public Effect {
  public:
    LoggingEffect(std::vector<std::string>& log, std::string name, int follow = 0)
        : log_(log), name_(std::move(name)), follow_(follow) {}
    ~LoggingEffect() override { log_.push_back("delete " + name_); }
    void Execute() override {
        log_.push_back("run " + name_);
        if (follow_ > 0) {
            // The follower is not stored here: constructing it queues it on the published list.
            // With follow 2, "A" queues "A+" with follow 1, which queues "A++" with follow 0.
            new LoggingEffect(log_, name_ + "+", follow_ - 1);
        }
    }

  private:
    std::vector<std::string>& log_;
    std::string name_;
    int follow_;
};

TEST_F(EffectListTest, EmptyQueueRunsNothing) {
    list_->Run();
    EXPECT_TRUE(list_->Queued().empty());
    EXPECT_TRUE(log_.empty());
}

TEST_F(EffectListTest, ChainsQueuedDuringThePassRunInTheSamePassInOrder) {
    new LoggingEffect(log_, "A", 2);
    new LoggingEffect(log_, "B", 1);
    new LoggingEffect(log_, "C");
    ASSERT_EQ(list_->Queued().size(), 3u);

    list_->Run();

    // Runs come first: A, B and C from the initial queue, then A+ and B+ that they queued, then
    // A++ queued by A+.
    const std::vector<std::string> runs(log_.begin(), log_.begin() + 6);
    EXPECT_EQ(runs,
              (std::vector<std::string>{"run A", "run B", "run C", "run A+", "run B+", "run A++"}));
    // Every command outlives the whole pass, then is deleted once.
    ASSERT_EQ(log_.size(), 12u);
    // Entries 6 to 11 are the six deletions; only their prefix is checked, not their order.
    for (std::size_t i = 6; i < log_.size(); ++i) {
        EXPECT_EQ(log_[i].rfind("delete ", 0), 0u) << log_[i];
    }
    EXPECT_TRUE(list_->Queued().empty());

    // A second pass on the emptied queue must run nothing.
    log_.clear();
    list_->Run();
    EXPECT_TRUE(log_.empty()) << "a command ran twice";
}

TEST_F(EffectListTest, StorageIsKeptBetweenFrames) {
    for (int i = 0; i < 5; ++i) {
        new LoggingEffect(log_, std::to_string(i));
    }
    // The capacity taken after five pushes must survive the run, so the queue is emptied but not
    // shrunk.
    const std::size_t capacity = list_->Queued().capacity();
    list_->Run();
    EXPECT_TRUE(list_->Queued().empty());
    EXPECT_EQ(list_->Queued().capacity(), capacity);
}

TEST_F(EffectListTest, CommandsLeftAtShutDownAreReleasedUnrun) {
    new LoggingEffect(log_, "A", 1);
    new LoggingEffect(log_, "B");
    // Deleting the list frees what is still queued without running it. A never ran, so A+ was
    // never made, and only A and B are deleted.
    ShutDown();
    EXPECT_EQ(log_, (std::vector<std::string>{"delete A", "delete B"}));
}

}  // namespace
