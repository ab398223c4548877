/*
 * Checks the sandbox's web server over real HTTP: the gateway that names game servers, the list of
 * resource archives with their downloads, the check points and the notices. Each test gets its own
 * server and a client bound to its address. Archives must be published before their names can be
 * read from the list, and the names from the list are what the downloads use.
 */
#include "sandbox/web_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include "base/encoding.h"
#include "base/json.h"

namespace torvane::sandbox {
namespace {

class Web : public testing::Test {
 protected:
  Json GetJson(const std::string& path, const httplib::Headers& headers = {}) {
    return Json::Parse(client.Get(path, headers)->body).value();
  }

  // Port 0 lets the system choose a free one, so the client, declared after the server, takes its
  // address from it. The home game server is at 4321, with two more kingdoms beside it.
  WebServer web{0, 4321, {{"002", 4322}, {"003", 4323}}};
  httplib::Client client{web.BaseUrl()};
};

TEST_F(Web, TheGatewayNamesTheGameServer) {
  for (const char* command : {"GET_KINGHOST", "GET_HOST_BY_KINGDOM", "GET_QUICK_KINGHOST"}) {
    const Json reply = GetJson(WebServer::kGatewayPath, {{"command", command}});
    // The fallback -9 keeps a missing code from passing as 0.
    EXPECT_EQ(reply["retCode"].AsInt(-9), 0);
    EXPECT_EQ(reply["hostInfo"]["port"].AsInt(), 4321);
  }
  const Json list = GetJson(WebServer::kGatewayPath, {{"command", "GET_QUICK_HOST_LIST"}});
  // The home kingdom comes first, then the two given to the constructor.
  ASSERT_EQ(list["hostInfos"].Items().size(), 3u);
  EXPECT_EQ(list["hostInfos"].Items().at(0)["kingdom"].AsString(), "001");
  EXPECT_EQ(list["hostInfos"].Items().at(2)["kingdom"].AsString(), "003");
  EXPECT_EQ(list["hostInfos"].Items().at(2)["port"].AsInt(), 4323);
  EXPECT_EQ(list["hostInfos"].Items().at(2)["recommend"].AsInt(), 0);
  EXPECT_NE(GetJson(WebServer::kGatewayPath)["retCode"].AsInt(), 0);
}

// A kingdom's own server, by its number; the home one for a number that no server here runs.
TEST_F(Web, TheGatewayNamesEachKingdomsServer) {
  for (const auto& [kingdom, port] : {std::pair{"003", 4323}, {"002", 4322}, {"009", 4321}}) {
    const Json reply = GetJson(WebServer::kGatewayPath,
                               {{"command", "GET_HOST_BY_KINGDOM"}, {"bornking", kingdom}});
    EXPECT_EQ(reply["hostInfo"]["port"].AsInt(), port) << kingdom;
  }
}

TEST_F(Web, ListsItsArchivesAndServesRangesOfThem) {
  // Before anything is published the archive is listed with size 0; the fallback -1 would show a
  // missing entry.
  EXPECT_EQ(GetJson(WebServer::kResourceListPath)["flist"]["fullzip"]["size"].AsInt(-1), 0);

  web.PublishResources(7, "0123456789");
  web.PublishDifference(6, "patch");
  const Json reply = GetJson(WebServer::kResourceListPath);
  const Json& list = reply["flist"];
  EXPECT_EQ(GetJson("/torvane-Android.flist"), list);
  EXPECT_EQ(list["fullzip"]["md5"].AsString(), Md5Hex("0123456789"));
  EXPECT_EQ(reply["cdn"].AsString(), web.BaseUrl() + "/torvane");

  const auto pathOf = [](const Json& archive) { return "/torvane/" + archive["name"].AsString(); };
  EXPECT_EQ(client.Get(pathOf(list["updateList"].Items().at(0)))->body, "patch");
  // From byte 4 to the end, the ten bytes leave six.
  const auto rest = client.Get(pathOf(list["fullzip"]), {{"Range", "bytes=4-"}});
  EXPECT_EQ(rest->status, 206);
  EXPECT_EQ(rest->body, "456789");
  // Byte 40 lies past the ten bytes, so the range cannot be met.
  EXPECT_EQ(client.Get(pathOf(list["fullzip"]), {{"Range", "bytes=40-"}})->status, 416);
  EXPECT_EQ(client.Get("/torvane/../etc/passwd")->status, 404);
}

TEST_F(Web, RemembersCheckPointsAndFailsOnDemand) {
  // The failure lasts until Restore is called for the same path.
  web.Fail(WebServer::kCheckPointPath, 503);
  EXPECT_EQ(client.Get(WebServer::kCheckPointPath, {{"checkpoint", "1"}})->status, 503);
  web.Restore(WebServer::kCheckPointPath);
  EXPECT_EQ(client.Get(WebServer::kCheckPointPath, {{"checkpoint", "2"}})->status, 200);
  // Index 1 is the second request: the one answered with 503 was recorded as well.
  EXPECT_EQ(web.Received(WebServer::kCheckPointPath).at(1).at("checkpoint"), "2");

  web.SetNotices(R"([{"title": "Feast"}])");
  EXPECT_EQ(GetJson("/maintain.torvane.en").Size(), 1);
}

// The fixture's server already holds this port.
TEST_F(Web, ATakenPortIsAnError) { EXPECT_THROW(WebServer(web.Port(), 1), std::runtime_error); }

}  // namespace
}  // namespace torvane::sandbox
