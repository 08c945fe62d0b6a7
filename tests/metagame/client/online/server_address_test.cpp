/*
 * Checks how a server address is chosen from a base address and a build tag: the tag is worked
 * into the first host label, while loopback addresses come back unchanged.
 */
#include <gtest/gtest.h>

#include "metagame/client/online/server_address.h"

namespace orvo::test {
namespace {

TEST(MetagameServerBaseUrlResolverTest, PatchesTheFirstHostLabelWithTheBuildTag) {
    using MetagameServerBaseUrlResolver::PatchURL;
    // The dots of 1.4.2 become dashes, so the tag stays inside one host label; scheme, domain and
    // path are kept.
    EXPECT_EQ(PatchURL("https://api.example.org/v1", "1.4.2", "---"), "https://api---1-4-2.example.org/v1");
    EXPECT_EQ(PatchURL("https://api.example.org/v1", "1.4.2", "--"), "https://api--1-4-2.example.org/v1");
    EXPECT_EQ(PatchURL("http://meta.example.org", "dev", "---"), "http://meta---dev.example.org");
}

TEST(MetagameServerBaseUrlResolverTest, ALocalhostAddressIsUsedAsItIsWithoutAProbe) {
    Task<std::string> selected =
        MetagameServerBaseUrlResolver::SelectBaseUrl("http://localhost:7480", "1.4.2");
    // Nothing pumps frames in this test, so the task has to be complete on return.
    ASSERT_TRUE(selected.IsCompleted());
    EXPECT_EQ(selected.Result(), "http://localhost:7480");
    Task<std::string> literal = MetagameServerBaseUrlResolver::SelectBaseUrl("http://127.0.0.1:7480", "1.4.2");
    ASSERT_TRUE(literal.IsCompleted());
    EXPECT_EQ(literal.Result(), "http://127.0.0.1:7480");
}

}  // namespace
}  // namespace orvo::test
