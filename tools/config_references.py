#!/usr/bin/env python3
"""The id check of the meta-game configuration: every id a record of settings/Configs names must be the id of a
record of a fitting class, and no two records may share an id.

Run by content_build.py; alone: `config_references.py content/`. Prints one line per problem, naming file, record
and field.
"""
import sys
from pathlib import Path

try:
    import yaml
except ImportError:
    yaml = None

# Classes whose records are items: what rewards grant and costs take.
ITEM_CLASSES = {"CurrencyConfig", "CharacterShardsConfig", "CharacterConfig", "GachaBoxConfig", "PitchConfig",
                "GoalExplosionConfig", "GoalCelebrationConfig", "CharacterSkinConfig", "PlayerAvatarConfig",
                "PlayerBannerConfig", "PlayerTitleConfig", "UnlockableContentConfig"}
ITEM = "item"

# (record class, field path) -> the classes the named records may have. A path steps into maps with "." and
# through lists with "[]"; ITEM marks lists of {Id, Amount}.
REFERENCES = {
    ("CharacterConfig", "CharacterStatsId"): {"CharacterStatsConfig"},
    ("CharacterConfig", "CharacterUpgradeId"): {"CharacterUpgradeCostConfig"},
    ("CharacterConfig", "GoalCelebrationOverrideIDs[]"): {"GoalCelebrationOverrideConfig"},
    ("CharacterUpgradeCostConfig", "UpgradeCostTable[].BaseCost"): ITEM,
    ("CharacterShardsConfig", "CharacterId"): {"CharacterConfig"},
    ("CharacterSkinConfig", "CharacterId"): {"CharacterConfig"},
    ("CharacterShoesConfig", "CharacterId"): {"CharacterConfig"},
    ("GoalCelebrationOverrideConfig", "OriginalCelebrationID"): {"GoalCelebrationConfig"},
    ("FootballerCollectionConfig", "FootballerIds[]"): {"CharacterConfig"},
    ("FootballerCollectionConfig", "Rewards.Rewards"): ITEM,
    ("SquadPresetConfig", "Preset.SoccerPlayerMemberConfigs[].SoccerPlayerId"): {"CharacterConfig"},
    ("SquadPresetConfig", "Preset.SoccerPlayerMemberConfigs[].EquippedGoalCelebrationId"): {"GoalCelebrationConfig"},
    ("SquadPresetConfig", "Preset.GoalkeeperConfig.SoccerPlayerId"): {"CharacterConfig"},
    ("GameplayConfig", "DefaultTeamPreset"): {"SquadPresetConfig"},
    ("GameplayConfig", "FTUEAwayTeamPreset"): {"SquadPresetConfig"},
    ("AIMatchUserConfig", "SquadPresetId"): {"SquadPresetConfig"},
    ("AIMatchUserConfig", "AvatarID"): {"PlayerAvatarConfig"},
    ("InitialUserDataConfig", "StartingItems"): ITEM,
    ("PlayerLevelConfig", "Rewards"): ITEM,
    ("SeasonTrophyRoadRewardsConfig", "TrophyRoadRewards[].Rewards"): ITEM,
    ("SeasonPassConfig", "TrackItemsConfigIDs[]"): {"PointsRewardTrackItem"},
    ("SeasonPassConfig", "ChallengesConfigID"): {"SeasonPassChallengesConfig"},
    ("SeasonPassConfig", "TrophyRoadRewardId"): {"SeasonTrophyRoadRewardsConfig"},
    ("PointsRewardTrackItem", "FreeRewards.Rewards"): ITEM,
    ("PointsRewardTrackItem", "PaidRewards.Rewards"): ITEM,
    ("SeasonPassChallengesConfig", "ChallengeSetsConfigIds[]"): {"SeasonChallengeSetConfig"},
    ("SeasonChallengeSetConfig", "ChallengeConfigIds[]"): {"ChallengeConfigBase"},
    ("ChallengeRarityConfig", "ChallengeConfigIds[]"): {"ChallengeConfigBase"},
    ("ChallengeRarityConfig", "ChallengeRewardId"): {"SeasonPassChallengesRewardsConfig", "DailyChallengesRewardsConfig"},
    ("SeasonPassChallengesRewardsConfig", "Rewards"): ITEM,
    ("DailyChallengesRewardsConfig", "Rewards"): ITEM,
    ("DailyChallengesConfig", "ChallengeConfigIds[]"): {"ChallengeConfigBase"},
    ("ShopPartitionConfig", "SubPartitionIds[]"): {"ShopSubPartitionConfig"},
    ("ShopPartitionConfig", "ManualRefreshDealCost"): ITEM,
    ("ShopSubPartitionConfig", "PackageIds[]"): {"ShopPackageConfig"},
    ("ShopPackageConfig", "Cost"): ITEM,
    ("ShopPackageConfig", "Items"): ITEM,
}


def values_at(node, path):
    """Every value the path reaches (a missing or empty field reaches nothing)."""
    if not path:
        return [node]
    head, _, rest = path.partition(".")
    many = head.endswith("[]")
    key = head[:-2] if many else head
    if not isinstance(node, dict) or node.get(key) is None:
        return []
    value = node[key]
    if many:
        return [v for element in (value if isinstance(value, list) else []) for v in values_at(element, rest)]
    return values_at(value, rest)


def records_of(source: Path):
    """(file, record) for every record of every settings asset under settings/Configs."""
    for path in sorted((source / "settings" / "Configs").rglob("*.yaml")):
        with open(path, encoding="utf-8") as stream:
            asset = yaml.safe_load(stream) or {}
        entities = asset.get("Entities") if asset.get("type") == "ConfigEntityListSOWrapAny" else [asset]
        for record in entities or []:
            if isinstance(record, dict):
                yield path.relative_to(source), record


def check(source: Path) -> list:
    if yaml is None or not (source / "settings" / "Configs").is_dir():
        return []
    problems = []
    classes = {}
    records = list(records_of(source))
    for file, record in records:
        rid = str(record.get("Id", ""))
        if not rid:
            problems.append(f"{file}: a {record.get('type')} record has no Id")
        elif rid in classes:
            problems.append(f"{file}: {record.get('type')} {rid}: the id is taken by a {classes[rid]}")
        else:
            classes[rid] = record.get("type")
    for file, record in records:
        kind, rid = record.get("type"), record.get("Id")
        for (owner, path), allowed in REFERENCES.items():
            if owner != kind:
                continue
            if allowed is ITEM:
                for items in values_at(record, path):
                    for item in items or []:
                        target = str(item.get("Id", "")) if isinstance(item, dict) else ""
                        if classes.get(target) not in ITEM_CLASSES:
                            problems.append(f"{file}: {kind} {rid}.{path}: no item has the id '{target}'")
                continue
            for target in values_at(record, path):
                target = str(target)
                if target and classes.get(target) not in allowed:
                    found = f"a {classes[target]}" if target in classes else "no record"
                    problems.append(f"{file}: {kind} {rid}.{path}: '{target}' is {found}, not a {' or '.join(sorted(allowed))}")
    return problems


if __name__ == "__main__":
    found = check(Path(sys.argv[1] if len(sys.argv) > 1 else "content"))
    print("\n".join(found) if found else "every configuration id names a record")
    sys.exit(1 if found else 0)
