#include "match/footballers/shared/footballer_layers.h"

#include "engine/scene/layer_names.h"

namespace orvo {
namespace {

/// The layer's index, kept once the layer table names it; the default layer (0) until then.
int Lookup(int& cached, const char* name) {
    if (cached < 0)
        cached = LayerNames::NameToLayer(name);
    return cached < 0 ? 0 : cached;
}

}  // namespace

int Layers::Skill() {
    static int layer = -1;
    return Lookup(layer, "SkillingFootballer");
}

int Layers::Stun() {
    static int layer = -1;
    return Lookup(layer, "StunnedFootballer");
}

int Layers::GameplayFootballer() {
    static int layer = -1;
    return Lookup(layer, "GameplayFootballer");
}

}  // namespace orvo
