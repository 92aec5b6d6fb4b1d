#include "edgesim/server/RequestHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ServerTestSupport.h"
#include "edgesim/Instance.h"
#include "edgesim/protocol/Answer.h"
#include "edgesim/server/HandleTable.h"

namespace {

using edgesim::protocol::ReadAnswer;
using solidedge::Variant;

// The background sheet's form through the chain of a draft's sections, every link marked or not.
std::string sheetFormBatch(bool targetOnly) {
  const std::string mark = targetOnly ? R"(, "targetOnly": true)" : "";
  return R"({"id": 1, "op": "batch", "reads": [)"
         R"({"handle": 0, "op": "get", "member": "ActiveDocument")" +
         mark + R"(}, {"read": 0, "op": "get", "member": "Sections")" + mark +
         R"(}, {"read": 1, "op": "get", "member": "BackgroundSection")" + mark +
         R"(}, {"read": 2, "op": "get", "member": "Sheets")" + mark + R"(}, {"read": 3, "op": "items")" +
         mark + R"(}, {"read": 4, "op": "each", "member": "SheetSetup")" + mark +
         R"(}, {"read": 5, "op": "each", "member": "FormNumber"}, {"read": 4, "op": "each", "member": "Name"},)"
         R"( {"handle": 0, "op": "get", "member": "NoSuchMember")" +
         mark + R"(}, {"read": 8, "op": "get", "member": "Name"}]})";
}

class RequestHandlerTest : public ::testing::Test {
 protected:
  RequestHandlerTest() { instance->openDocument(edgesim::testing::writeDraft(folder / "a.dft")); }

  std::vector<ReadAnswer> answers(const std::string& request) {
    const std::optional<std::string> line = handler.handle(request, handles);
    EXPECT_TRUE(line);
    edgesim::protocol::Answer answer = edgesim::protocol::parseAnswer(*line, handles);
    EXPECT_TRUE(answer.answers) << *line;
    return answer.answers.value_or(std::vector<ReadAnswer>{});
  }

  edgesim::testing::TempFolder folder;
  std::shared_ptr<edgesim::Instance> instance = std::make_shared<edgesim::Instance>();
  edgesim::server::HandleTable handles{instance->application()};
  edgesim::server::RequestHandler handler{*instance};
};

// Marked reads hand out no handle; the reads over them give what they give unmarked, and a marked read
// that fails is the failure of its reads.
TEST_F(RequestHandlerTest, ATargetOnlyReadIsAnsweredWithoutAHandle) {
  const std::vector<ReadAnswer> marked = answers(sheetFormBatch(true));
  EXPECT_EQ(handles.size(), 0u);
  ASSERT_EQ(marked.size(), 10u);
  for (const std::size_t place : {0, 1, 2, 3}) {
    EXPECT_TRUE(marked[place].kept) << place;
    EXPECT_TRUE(marked[place].value.isEmpty()) << place;
  }
  EXPECT_EQ(marked[4].count, 1u);
  ASSERT_TRUE(marked[5].elements);
  ASSERT_EQ(marked[5].elements->size(), 1u);
  EXPECT_TRUE(marked[5].elements->front().kept);

  const std::vector<ReadAnswer> plain = answers(sheetFormBatch(false));
  EXPECT_GT(handles.size(), 0u) << "unmarked, the objects are handed out";
  ASSERT_EQ(plain.size(), 10u);
  EXPECT_FALSE(plain[0].kept);
  EXPECT_TRUE(plain[0].value.isObject());
  for (const std::size_t place : {6, 7}) {
    ASSERT_TRUE(marked[place].elements && plain[place].elements) << place;
    ASSERT_EQ(marked[place].elements->size(), 1u);
    EXPECT_EQ(marked[place].elements->front().value, plain[place].elements->front().value) << place;
  }
  EXPECT_EQ(marked[6].elements->front().value, Variant(31));
  EXPECT_EQ(marked[7].elements->front().value, Variant("A3"));
  for (const std::size_t place : {8, 9}) {
    ASSERT_TRUE(marked[place].failure) << place;
    EXPECT_EQ(marked[place].failure->code(), solidedge::codes::memberNotFound);
    EXPECT_EQ(marked[place].failure->description(), marked[8].failure->description());
  }
}

TEST_F(RequestHandlerTest, ANonBooleanMarkIsRefused) {
  const std::optional<std::string> line = handler.handle(
      R"({"id": 2, "op": "batch", "reads": [{"handle": 0, "op": "get", "member": 1, "targetOnly": 1}]})",
      handles);
  ASSERT_TRUE(line);
  EXPECT_NE(line->find("targetOnly"), std::string::npos) << *line;
  EXPECT_NE(line->find("\"failure\""), std::string::npos) << *line;
}

}  // namespace
