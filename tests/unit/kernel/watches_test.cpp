// The watches a pass shares between its held directories and the read-ahead: every user of a
// directory's watch sees what happens to it, however the others come and go.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/kernel/fd.h"
#include "platform/kernel/watches.h"
#include "support/sandbox.h"

namespace {

using kernel::kEntryChanges;
using kernel::kIdentity;

class Watches : public SandboxTest {
 protected:
  kernel::UniqueFd Open(const std::string& dir) {
    box.mkdir(dir);
    return kernel::UniqueFd(::open(box.host(dir).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  }
  uint32_t Take(int user) {
    watches.Poll();
    return watches.TakeSeen(user);
  }
  kernel::Watches watches;
};

TEST_F(Watches, EveryUserOfADirectorysWatchSeesItsEvents) {
  kernel::UniqueFd dir = Open("c/a");
  int first = watches.Add(dir.get(), kIdentity | kEntryChanges);
  int second = watches.Share(first);
  ASSERT_GE(second, 0);
  EXPECT_EQ(Take(first), 0u);
  EXPECT_FALSE(watches.AnySeen());
  box.write("c/a/one");
  watches.Poll();
  EXPECT_TRUE(watches.AnySeen());
  EXPECT_TRUE(watches.Seen(first) & IN_CREATE);
  // Once it has seen something, a watch is no longer vouched for to a new user.
  EXPECT_EQ(watches.Share(first), -1);
  EXPECT_TRUE(watches.TakeSeen(second) & IN_CREATE);
  // The other users keep the watch when one ends.
  watches.Release(first);
  EXPECT_FALSE(watches.AnySeen());
  ASSERT_EQ(std::rename(box.host("c/a").c_str(), box.host("c/b").c_str()), 0);
  EXPECT_TRUE(Take(second) & IN_MOVE_SELF);
  EXPECT_EQ(watches.Seen(first), uint32_t{IN_IGNORED});  // an ended user has no watch
}

// A watch keeps what any of its users asks for; asked for less, it tells no more.
TEST_F(Watches, AWatchTellsWhatItsUsersAskFor) {
  kernel::UniqueFd dir = Open("c/a");
  int held = watches.Add(dir.get(), kIdentity | kEntryChanges);
  int ahead = watches.Add(dir.get(), kIdentity | kEntryChanges);
  ASSERT_TRUE(watches.Ask(held, dir.get(), kIdentity));
  box.write("c/a/one");
  EXPECT_TRUE(Take(ahead) & IN_CREATE);
  watches.Release(ahead);
  ASSERT_TRUE(watches.Ask(held, dir.get(), kIdentity));
  watches.TakeSeen(held);
  box.write("c/a/two");
  EXPECT_EQ(Take(held), 0u);
  ASSERT_TRUE(watches.Ask(held, dir.get(), kIdentity | kEntryChanges));
  box.write("c/a/three");
  EXPECT_TRUE(Take(held) & IN_CREATE);
}

// Watches without users are removed many at once; the removal of an old one is not taken for
// an event of a watch made since, and a watch taken up again before its removal is kept.
TEST_F(Watches, WatchesLeftAreRemovedWithoutTroublingTheirSuccessors) {
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 100; ++i) {
      kernel::UniqueFd dir = Open("c/d" + std::to_string(i));
      watches.Release(watches.Add(dir.get(), kIdentity | kEntryChanges));
    }
  }
  kernel::UniqueFd removed = Open("c/d0"), left = Open("c/d99");
  int users[] = {watches.Add(removed.get(), kIdentity | kEntryChanges),
                 watches.Add(left.get(), kIdentity | kEntryChanges)};
  for (int i = 100; i < 200; ++i) {
    kernel::UniqueFd dir = Open("c/d" + std::to_string(i));
    watches.Release(watches.Add(dir.get(), kIdentity | kEntryChanges));
  }
  for (int user : users) EXPECT_EQ(Take(user), 0u);
  box.write("c/d0/new");
  box.write("c/d99/new");
  for (int user : users) EXPECT_TRUE(Take(user) & IN_CREATE);
}

}  // namespace
