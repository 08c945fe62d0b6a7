/*
 * Describes an enum and two structs, one derived from the other, to the type registry, then uses
 * them through that description alone. The macros beside the types declare them, the ORVO_REGISTER
 * bodies list their fields, and the tests look both up with TypeInfoOf. Fields are reached through
 * untyped pointers, so the casts in the tests must match the declared field types.
 */
#include <gtest/gtest.h>

#include "engine/core/type_info.h"

namespace orvo {
namespace {

// Blue has no value of its own and follows Green, which makes it 6.
enum class Colour { Red, Green = 5, Blue };
ORVO_ENUM(Colour, Red, Green, Blue)

struct Node {
    std::string name;
    int weight = 0;
    // A list of the struct itself, so the element type of this field has to lead back to the
    // description of Node.
    std::vector<Node> children;
    std::optional<Colour> colour;
    ORVO_STRUCT(Node)
};

struct Heavy : Node {
    std::map<std::string, float> extras;
    ORVO_STRUCT_DERIVED(Heavy, Node)
};

}  // namespace

ORVO_REGISTER(Node) {
    type.Field("name", &Node::name).Field("weight", &Node::weight).Field("children", &Node::children);
    type.Field("colour", &Node::colour);
}

ORVO_REGISTER(Heavy) { type.Field("extras", &Heavy::extras); }

namespace {

TEST(TypeInfo, DescribesFieldsInOrderWithBasesFirst) {
    const TypeInfo& heavy = TypeInfoOf<Heavy>();
    std::vector<std::string> names;
    for (const FieldInfo* field : heavy.AllFields()) {
        names.push_back(field->name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"name", "weight", "children", "colour", "extras"}));
    EXPECT_TRUE(heavy.DerivesFrom(TypeInfoOf<Node>()));
    EXPECT_EQ(TypeRegistry::Get().Find("Heavy"), &heavy);
    EXPECT_EQ(heavy.FindField("children")->type->Kind(), TypeKind::List);
    EXPECT_EQ(heavy.FindField("children")->type->Element(), &TypeInfoOf<Node>());
}

TEST(TypeInfo, ReadsAndWritesThroughFields) {
    Heavy value;
    const TypeInfo& type = TypeInfoOf<Heavy>();
    *static_cast<int*>(type.FindField("weight")->In(&value)) = 7;
    // For a map, insert returns the address of the value stored under the key, and the float is
    // then written there.
    const FieldInfo* extras = type.FindField("extras");
    *static_cast<float*>(extras->type->Ops().insert(extras->In(&value), "drag")) = 0.5f;
    EXPECT_EQ(value.weight, 7);
    EXPECT_FLOAT_EQ(value.extras.at("drag"), 0.5f);
    void* asNode = type.UpcastTo(&value, TypeInfoOf<Node>());
    EXPECT_EQ(asNode, static_cast<Node*>(&value));
}

TEST(TypeInfo, NamesEnumerators) {
    const TypeInfo& colour = TypeInfoOf<Colour>();
    EXPECT_EQ(colour.EnumeratorName(5), "Green");
    EXPECT_EQ(colour.EnumeratorValue("Blue"), 6);
    // An unknown name gives an empty optional rather than a number that could pass for an
    // enumerator.
    EXPECT_FALSE(colour.EnumeratorValue("Purple").has_value());
}

}  // namespace
}  // namespace orvo
