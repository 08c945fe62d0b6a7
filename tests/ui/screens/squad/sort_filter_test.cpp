// The bench's sort and filter rules over the shipped footballers, and the payload that carries a choice.
#include <gtest/gtest.h>

#include "foundation/blackboard/blackboard.h"
#include "ui/screens/squad/sort_filter/squad_select_sort_filter_handler.h"
#include "ui/screens/squad/squad_session.h"

namespace orvo::squadtest {
namespace {

using Ids = std::vector<std::string>;

// Declaration order matters: members are initialised from top to bottom, and the handler's
// initialiser uses the model, the board and Unlocked(), which itself reads the model. Moving the
// handler above either of them would use an object not yet constructed.
struct Bench {
    ShippedDataModel model;
    Blackboard board;
    SquadSelectSortFilterHandler handler{model, Unlocked(), board};

    // Keeps the order of the character records. Expected lists in the tests below rely on it
    // wherever footballers tie.
    Ids Unlocked() const {
        Ids ids;
        for (const auto& c : model.Data().CharactersData)
            if (c.IsUnlocked)
                ids.push_back(c.Id);
        return ids;
    }
    // Takes the place of the squad screen by writing the two board entries that say who is on
    // show. The handler leaves those footballers out of its results.
    void ShowSquad(Ids team, std::string keeper) {
        board.SetValue(SquadBlackboardKeys::CurrentlyDisplayingTeam, std::move(team));
        board.SetValue(SquadBlackboardKeys::CurrentlyDisplayingGoalkeeper, std::move(keeper));
    }
    // Options are addressed by their position under a key. Both lookups use at(), so an unknown
    // key or position throws instead of reading something else.
    std::shared_ptr<IFilterOption> Option(SquadSelectFilterKeys key, int at) {
        return handler.FilterOptions().at(key).at(static_cast<std::size_t>(at));
    }
};

TEST(SquadSortFilter, TheDefaultListsTheRarestFirstWithoutTheShownSquad) {
    Bench bench;
    // The expected order runs mythic, legendary, epic, rare. Equal rarities keep the record order,
    // so fin_titan comes before gk_zen and fs_dash leads the five rare ones.
    bench.ShowSquad({"fs_rico", "fin_bolt", "pro_stone", "int_hawk"}, "gk_oak");
    // Unlocked beyond the squad, in character-record order: fs_dash R, fin_vega R, fin_titan L, pro_wall R,
    // pm_maestro R, pm_nova M, cap_leo E, gk_ivy R, gk_zen L.
    EXPECT_EQ(bench.handler.ApplyDefaultFilterSort(),
              (Ids{"pm_nova", "fin_titan", "gk_zen", "cap_leo", "fs_dash", "fin_vega", "pro_wall", "pm_maestro", "gk_ivy"}));
    // The shown squad as edited, not as stored: a footballer moved to the bench is listed again.
    bench.ShowSquad({"fin_bolt", "pro_stone", "int_hawk"}, "");
    // Checks presence alone, not position: what matters is that the two who left the shown squad
    // are listed again although the stored squad was never edited.
    const Ids edited = bench.handler.ApplyDefaultFilterSort();
    EXPECT_NE(std::find(edited.begin(), edited.end(), "fs_rico"), edited.end());
    EXPECT_NE(std::find(edited.begin(), edited.end(), "gk_oak"), edited.end());
}

TEST(SquadSortFilter, OptionsOfOneKeyAreAlternativesAndKeysMustAllHold) {
    Bench bench;
    bench.ShowSquad({"fs_rico", "fin_bolt", "pro_stone", "int_hawk"}, "gk_oak");
    using K = SquadSelectFilterKeys;
    // The names give the meaning of the positions used: under Type, 1 is the finishers, 4 the
    // playmakers and 5 the goalkeepers; under Rarity, 1 is rare and 3 legendary.
    const auto finisher = bench.Option(K::Type, 1), playmaker = bench.Option(K::Type, 4),
               keeper = bench.Option(K::Type, 5), rare = bench.Option(K::Rarity, 1), legendary = bench.Option(K::Rarity, 3);
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<IFilterOption>> filters;
        Ids expected;
    };
    // Two types widen the choice and a rarity narrows it: finishers or playmakers give pm_nova,
    // fin_titan, fin_vega and pm_maestro, and adding rare leaves the last two. The goalkeeper
    // filter also matches gk_oak, who stays out because the shown squad is excluded whatever the
    // filters say.
    const Case cases[] = {
        {"finishers or playmakers", {finisher, playmaker}, {"pm_nova", "fin_titan", "fin_vega", "pm_maestro"}},
        {"of those, the rare ones", {finisher, playmaker, rare}, {"fin_vega", "pm_maestro"}},
        {"goalkeepers, the shown one left out", {keeper}, {"gk_zen", "gk_ivy"}},
        {"any rarity filter hides the mythic one", {legendary}, {"fin_titan", "gk_zen"}},
    };
    for (const Case& c : cases) {
        // A new payload for each case, so that filters do not pile up from one case to the next.
        SquadSelectPayload payload;
        for (const auto& filter : c.filters)
            payload.AddFilterOption(filter);
        // Borrowed from the default payload because ApplyFilterSort throws without a sort option.
        // It also keeps the order rarest first, as the expected lists assume.
        payload.SetSortOption(bench.handler.DefaultSortFilterPayload().GetSortOption());
        EXPECT_EQ(bench.handler.ApplyFilterSort(payload), c.expected) << c.name;
    }
}

TEST(SquadSortFilter, SortsByEachKeyAtTheFootballersOwnLevel) {
    Bench bench;
    bench.ShowSquad({"fs_rico", "fin_bolt", "pro_stone", "int_hawk"}, "gk_oak");
    SquadSelectPayload payload;
    // Leaves five footballers of one rarity, so a sort by rarity is a tie throughout.
    payload.AddFilterOption(bench.Option(SquadSelectFilterKeys::Rarity, 1));  // the rare ones
    SquadSelectSortOption sort;
    struct Case {
        SquadSelectSortKeys key;
        SortDirection direction;
        Ids expected;
    };
    // Obtained follows the record order, and descending is its exact reverse. In the Rarity case
    // all five tie, so the result shows that ties keep the record order.
    const Case cases[] = {
        {SquadSelectSortKeys::Obtained, SortDirection::Ascending, {"fs_dash", "fin_vega", "pro_wall", "pm_maestro", "gk_ivy"}},
        {SquadSelectSortKeys::Obtained, SortDirection::Descending, {"gk_ivy", "pm_maestro", "pro_wall", "fin_vega", "fs_dash"}},
        {SquadSelectSortKeys::Rarity, SortDirection::Ascending, {"fs_dash", "fin_vega", "pro_wall", "pm_maestro", "gk_ivy"}},
    };
    // The payload keeps its own copy of the sort option, so it has to be set again after each
    // change to `sort`; changing the local alone would have no effect.
    for (const Case& c : cases) {
        sort.Key = c.key;
        sort.Direction = c.direction;
        payload.SetSortOption(&sort);
        EXPECT_EQ(bench.handler.ApplyFilterSort(payload), c.expected) << EnumName(c.key) << " " << EnumName(c.direction);
    }
    // Power reads the stats row of the footballer's current level: the weakest, levelled to 10, leads.
    sort.Key = SquadSelectSortKeys::Power;
    sort.Direction = SortDirection::Descending;
    payload.SetSortOption(&sort);
    // The weakest is taken from the result itself, as the last of a descending sort, so the test
    // does not depend on particular stats.
    const std::string weakest = bench.handler.ApplyFilterSort(payload).back();
    bench.model.Edit([&](UserData& data) {
        for (auto& character : data.CharactersData)
            if (character.Id == weakest)
                character.Level = 10;
    });
    // The same payload is applied again without being rebuilt, so the new level must be read when
    // the sort runs and not when the payload was filled.
    EXPECT_EQ(bench.handler.ApplyFilterSort(payload).front(), weakest);
}

TEST(SquadSortFilter, APayloadKeepsItsOwnCopiesAndRefusesForeignOptions) {
    Bench bench;
    SquadSelectSortOption fresh;
    EXPECT_EQ(fresh.Direction, SortDirection::Descending);
    SquadSelectPayload payload;
    SquadSelectSortOption mine;
    mine.Key = SquadSelectSortKeys::Level;
    payload.SetSortOption(&mine);
    // Changes the caller's object after it was handed over. The payload must still say Level,
    // which shows that it kept a copy and not the pointer.
    mine.Key = SquadSelectSortKeys::Power;
    EXPECT_EQ(dynamic_cast<const SquadSelectSortOption*>(payload.GetSortOption())->Key, SquadSelectSortKeys::Level);

    const auto option = bench.Option(SquadSelectFilterKeys::Type, 0);
    payload.AddFilterOption(option);
    payload.AddFilterOption(option);
    // Has the same key and type as the option above but is a separate object, so it is counted. Of
    // the four additions two remain: the repeated pointer and the null are dropped.
    payload.AddFilterOption(std::make_shared<SquadSelectFilterOption>(SquadSelectFilterKeys::Type, PlayerType::Freestyler));
    payload.AddFilterOption(nullptr);
    EXPECT_EQ(payload.GetFilters().size(), 2u) << "the same object once, an equal one again";
    // Removal goes by identity too: the equal option stays, leaving one.
    payload.RemoveFilterOption(option);
    EXPECT_EQ(payload.GetFilters().size(), 1u);

    // A sort option over filter keys fits the parameter type but is not the squad's own kind. The
    // payload refuses it silently and stays without a sort option; the error comes later, when the
    // payload is applied.
    SortOption<SquadSelectFilterKeys> foreign;
    SquadSelectPayload unsorted;
    unsorted.SetSortOption(&foreign);
    EXPECT_EQ(unsorted.GetSortOption(), nullptr);
    try {
        bench.handler.ApplyFilterSort(unsorted);
        ADD_FAILURE() << "a payload without a squad sort option was applied";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Sort Option not supported inside SquadSelectSortFilterHandler::ApplyFilterSort");
    }
}

}  // namespace
}  // namespace orvo::squadtest
