// Authorable string-keyed dictionaries of particle systems, scene objects and floats.
#pragma once
#include <string>

#include "engine/core/ref.h"
#include "foundation/collections/mono_dictionary.h"

namespace orvo {

class ParticleSystem;
class SceneObject;

class StringParticleSystemDictionary : public MonoDictionary<std::string, Ref<ParticleSystem>> {};
class StringGameObjectDictionary : public MonoDictionary<std::string, Ref<SceneObject>> {};
class StringFloatDictionary : public MonoDictionary<std::string, float> {};

}  // namespace orvo
