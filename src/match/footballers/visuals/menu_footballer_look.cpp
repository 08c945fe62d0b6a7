/*
 * Exposes the figure, character id, goalkeeper flag and number as registered fields, and passes
 * them to the shared front-end dressing function when applied.
 */
#include "match/footballers/visuals/menu_footballer_look.h"

#include "engine/render/components/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "match/footballers/visuals/footballer_kit.h"

namespace orvo {

ORVO_REGISTER(MenuFootballerLook) {
    type.Field("figure", &MenuFootballerLook::_figure)
        .Field("characterId", &MenuFootballerLook::_characterId)
        .Field("goalkeeper", &MenuFootballerLook::_goalkeeper)
        .Field("number", &MenuFootballerLook::_number);
}

void MenuFootballerLook::Apply() {
    // An unset reference falls back to the renderer on this same object; if there is none either,
    // nothing is written.
    MeshRenderer* renderer = _figure ? _figure.Get() : GetSceneObject().GetComponent<MeshRenderer>();
    if (renderer != nullptr)
        DressFrontEndFigure(*renderer, _characterId, _goalkeeper, _number);
}

}  // namespace orvo
