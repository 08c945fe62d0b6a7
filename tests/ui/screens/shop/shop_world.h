// A front end for the shop's tests: the user interface's root (canvas, panel manager, input and event
// system) with the shipped panel templates from the built content's catalog, the texts in English, and the
// real data model of an offline session whose server emulation checks the mock store's receipts. A test
// may hand in its own configuration, and a stand-in for a screen it only wants to see asked for.
#pragma once
#include <chrono>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/asset_management/asset_manager.h"
#include "engine/assets/asset_delivery.h"
#include "engine/content/content.h"
#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/input/input_system.h"
#include "engine/loc/localization_system.h"
#include "engine/platform/event_pump.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_drawing.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/widgets/button.h"
#include "foundation/blackboard/blackboard.h"
#include "metagame/client/online/iap_facade.h"
#include "metagame/client/session/client_config_source_repository.h"
#include "metagame/client/session/metagame_session_offline.h"
#include "metagame/model/configs/character_configs.h"
#include "metagame/model/configs/shop_configs.h"
#include "support/null_asset_facade.h"
#include "ui/framework/input/ui_input_manager.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/panels/ui_panel.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/screens/shop/shop_panel.h"
#include "ui/screens/shop/shop_item_views.h"
#include "ui/screens/shop/shop_partition.h"
#include "ui/screens/shop/shop_tabs.h"

namespace orvo::test {

/// Stands in for a screen another module builds: counts its openings.
class ShopStandInPanel : public UIPanel {
public:
    std::string GetPanelName() const override { return name; }
    void ShowUI() override {
        ++shows;
        UIPanel::ShowUI();
    }
    std::string name;
    int shows = 0;
    ORVO_TYPE(ShopStandInPanel, UIPanel);
};

/// The shipped templates through the asset layer, but the stand-ins where the test put one; every name asked
/// for is counted.
class ShopAssets final : public testsupport::NullAssetFacade {
public:
    Task<std::shared_ptr<void>> LoadAsset(AssetKey key, AssetType type, CancellationToken token) override {
        const std::string name = key.ToString();
        ++requests[name];
        auto standIn = standIns.find(name);
        if (standIn != standIns.end()) {
            co_return std::static_pointer_cast<void>(standIn->second);
        }
        co_return co_await inner->LoadAsset(std::move(key), type, token);
    }
    void UnloadAsset(const AssetKey& key) override {
        if (!standIns.contains(key.ToString()))
            inner->UnloadAsset(key);
    }
    Task<> LoadLabelsIntoMemory(std::vector<std::string> labels, AssetType type) override {
        co_await inner->LoadLabelsIntoMemory(std::move(labels), type);
    }
    Task<> UnloadLabelsFromMemory(std::vector<std::string> labels, AssetType type) override {
        co_await inner->UnloadLabelsFromMemory(std::move(labels), type);
    }
    Task<Ref<Scene>> LoadScene(std::string name, LoadSceneMode mode, CancellationToken token) override {
        ++requests[name];
        co_return co_await inner->LoadScene(std::move(name), mode, token);
    }
    Task<> UnloadScene(std::string name) override { co_await inner->UnloadScene(std::move(name)); }
    IAssetManagementFacade* inner = nullptr;
    std::map<std::string, std::shared_ptr<SceneObject>> standIns;
    std::map<std::string, int> requests;
};

/// The game's configuration with each record `edit` gives a replacement for (a null answer keeps it), and
/// the records `added`.
inline std::shared_ptr<const IConfigSource> ConfigsEdited(
    const std::function<std::shared_ptr<IConfigEntity>(const IConfigEntity&)>& edit,
    std::vector<std::shared_ptr<IConfigEntity>> added = {}) {
    std::shared_ptr<const IConfigSource> shipped = ClientConfigSourceRepository(nullptr).LoadLocal();
    std::vector<std::shared_ptr<IConfigEntity>> entities;
    for (const auto& entity : shipped->Entities()) {
        std::shared_ptr<IConfigEntity> replaced = edit(*entity);
        entities.push_back(replaced ? replaced : entity);
    }
    entities.insert(entities.end(), added.begin(), added.end());
    return std::make_shared<ConfigSource_FromEntities>(std::move(entities));
}

/// A copy of the record of type T with that id, changed by `change`; null for any other record.
template <typename T>
std::function<std::shared_ptr<IConfigEntity>(const IConfigEntity&)> Changing(std::string id,
                                                                             std::function<void(T&)> change) {
    return [id = std::move(id), change = std::move(change)](const IConfigEntity& entity) -> std::shared_ptr<IConfigEntity> {
        auto* record = dynamic_cast<const T*>(&entity);
        if (record == nullptr || record->Id != id)
            return nullptr;
        auto copy = std::make_shared<T>(*record);
        change(*copy);
        return copy;
    };
}

/// The game's configuration with the resources' coin row holding packages of the visual types Grid, Grid,
/// Grid, OfferLarge, Grid, in that order.
inline std::shared_ptr<const IConfigSource> ConfigsWithMixedCoinRow() {
    return ConfigsEdited(Changing<ShopSubPartitionConfig>("Sub_Coins", [](ShopSubPartitionConfig& row) {
        row.PackageIds = {"pkg_coins_small", "pkg_coins_large", "pkg_tickets", "pkg_box_legendary", "pkg_box_common"};
        row.SlotCount = 0;
    }));
}

struct ShopWorldOptions {
    std::shared_ptr<const IConfigSource> configs;  // the game's own when null
    DateTime now = DateTime::FromParts(2027, 1, 10, 12, 0, 0, 0, DateTimeKind::Utc);
    /// Checks the store's receipts instead of the emulation when set.
    std::shared_ptr<IReceiptValidator> receiptValidator = nullptr;
};

class ShopWorld {
public:
    explicit ShopWorld(ShopWorldOptions options = {}) : _options(std::move(options)) {
        Clock::SetMain(&clock);
        Scheduler::SetMain(&scheduler);
        SceneManager::SetMain(&scenes);
        tweens = TweenRunner::Main().AttachTo(scheduler);
        texts.SetStartupLocale("en");
        LocalizationSystem::SetMain(&texts);
        Finish(texts.InitializeAsync());
    }
    ~ShopWorld() {
        if (manager != nullptr) {
            Frames(2);
        }
        scenes.UnloadAll();
        if (session.handle) {
            session.handle->Dispose();
        }
        tweens.Dispose();
        TweenRunner::Main().KillAll();
        facade.reset();
        AssetDelivery::SetMain(nullptr);
        delivery.reset();
        input.reset();
        pump.reset();
        LocalizationSystem::SetMain(nullptr);
        SceneManager::SetMain(nullptr);
        Scheduler::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }

    /// The offline session, the front end's root and the panel manager over them; a new save game unless
    /// `continueSave` (a later start of the same game).
    void Start(bool continueSave = false) {
        std::filesystem::create_directories(folder);
        OfflineSessionOptions offline;
        offline.savePath = (folder / "OfflineSave.dat").string();
        offline.deviceClock = [this] { return now; };
        offline.iapProvider = store;
        offline.configs = _options.configs;
        offline.receiptValidator = _options.receiptValidator;
        now = _options.now;
        session = Finish(MetagameSessionOffline::Create(!continueSave, {}, true, nullptr, [] {}, offline));
        session.dataModel->Tick();  // the store is drawn
        // A player past the meta tutorials: no tutorial step opens over the shop or the rewards.
        session.dataModel->Ops().SkipToFinishMetaFTUE();
        session.dataModel->OperationFailed().Subscribe([this](const std::string& why) { failures.push_back(why); }).AddTo(failureWatch);

        pump = std::make_unique<EventPump>();
        input = std::make_unique<InputSystem>(*pump);
        Content::Main().LoadLayers();
        scenes.CreateScene("Front");
        root = Content::Main().Instantiate("templates/ui/framework/UIRoot", nullptr, &scenes);
        canvas = root->GetComponent<Canvas>();
        root->GetComponent<UIInputManager>()->SetInputSystem(input.get());
        manager = root->GetComponent<UIManager>();
        manager->_modalNames.clear();

        AssetDelivery::Options deliveryOptions;
        deliveryOptions.localContent = Content::DefaultRoot();
        deliveryOptions.cacheFolder = folder / "cache";
        delivery = std::make_unique<AssetDelivery>(deliveryOptions);
        AssetDelivery::SetMain(delivery.get());
        facade = std::make_unique<AssetManager>(false);
        assets.inner = facade.get();
        manager->SetAssets(&assets);
        Frames(1);
        Finish(manager->Initialize(session.dataModel.get(), {}));
    }

    /// A stand-in for the screen `name`, of `type`, delivered instead of any shipped template.
    ShopStandInPanel& StandIn(const std::string& name, PanelType type) {
        std::shared_ptr<SceneObject> template_ = SceneObject::MakeDetached(name);
        template_->AddComponent<RectTransform>();
        auto& panel = template_->AddComponent<ShopStandInPanel>();
        panel.name = name;
        panel.m_PanelType = type;
        panel.m_EnableInputShortcuts = false;
        assets.standIns[name] = template_;
        return panel;
    }

    template <typename T>
    T Finish(Task<T> task, int frames = 600) {
        // Frames, and seconds too: a scene or asset load runs on the loading threads, which take what a
        // loaded machine gives them however many frames go by.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (int i = 0; !task.IsCompleted() && (i < frames || std::chrono::steady_clock::now() < deadline); ++i) {
            Frames(1);
        }
        EXPECT_TRUE(task.IsCompleted());
        if constexpr (!std::is_void_v<T>) {
            return std::move(task.Result());
        } else {
            task.Result();
        }
    }

    void Frames(int count, double seconds = 1.0 / 60) {
        for (int i = 0; i < count; ++i) {
            clock.BeginFrame(seconds);
            if (pump) {
                pump->PumpEvents();
            }
            scheduler.RunFrameStart();
            scenes.RunStarts();
            scenes.RunUpdates();
            scenes.RunLateUpdates();
            if (canvas != nullptr) {
                canvas->SetScreenSize(screen);
                CanvasDrawing::CollectDrawItems(*canvas);  // lays the canvas out, as drawing it does
            }
            if (afterLayout) {
                afterLayout();
            }
            scheduler.RunEndOfFrame();
            scenes.FlushDestroyed();
        }
    }

    /// Opens a panel by name and waits for it.
    UIPanel* Open(const std::string& name) {
        Ref<UIPanel> panel = Finish(manager->OpenUIPanelTask(name, false));
        Frames(2);
        return panel.Get();
    }
    ShopPanel* Shop() const { return dynamic_cast<ShopPanel*>(manager->FindCachedPanel("UIShop")); }
    bool Shown(const std::string& name) const {
        UIPanel* panel = manager->FindCachedPanel(name);
        return panel != nullptr && panel->GetSceneObject().IsActiveSelf();
    }
    const IReadMetaGameModel& Model() const { return *session.dataModel->Current(); }
    int Currency(const std::string& id) const { return Model().GetCurrencyAmountByType(id); }
    Blackboard& Board() const { return manager->GetBlackboard(); }

    /// The card of a package on the shown strip, or null.
    BaseUIShopItem* Card(const std::string& packageId) const {
        for (const auto& [row, cards] : Shop()->Partition()->ShopItems()) {
            for (const auto& card : cards) {
                if (card && card->ShopPackageId() == packageId) {
                    return card.Get();
                }
            }
        }
        return nullptr;
    }
    /// Taps a card's buy button as a press would.
    void TapBuy(const std::string& packageId) {
        BaseUIShopItem* card = Card(packageId);
        ASSERT_NE(card, nullptr) << packageId;
        ASSERT_TRUE(card->_buyButton);
        card->_buyButton->Press();
        Frames(3);
    }
    /// The partition tab index of a partition type.
    int TabOf(ShopPartitionType type) const {
        for (const auto& config : session.dataModel->Configs().GetAll<ShopPartitionConfig>()) {
            if (config->PartitionType == type) {
                return config->Order;
            }
        }
        return -1;
    }
    void ShowTab(ShopPartitionType type) {
        Shop()->PartitionTabs()->SetToggleIsOn(TabOf(type), true, true);
        Frames(3);
    }
    std::string LabelText(const Ref<LocalizedLabel>& label) const {
        auto* text = label ? label->GetSceneObject().GetComponent<Label>() : nullptr;
        return text != nullptr ? text->Text() : std::string();
    }

    Clock clock{Clock::Mode::Virtual};
    Scheduler scheduler{&clock};
    SceneManager scenes;
    LocalizationSystem texts;
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("orvo-shop-" + std::to_string(::getpid()) + "-" +
                                                  std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::unique_ptr<EventPump> pump;
    std::unique_ptr<InputSystem> input;
    std::unique_ptr<AssetDelivery> delivery;
    std::unique_ptr<AssetManager> facade;
    ShopAssets assets;
    std::shared_ptr<IapProvider_Mock> store = std::make_shared<IapProvider_Mock>("shop-tx-");
    OfflineSession session;
    DateTime now;
    Ref<SceneObject> root;
    Canvas* canvas = nullptr;
    UIManager* manager = nullptr;
    glm::ivec2 screen{1280, 720};
    std::function<void()> afterLayout;
    std::vector<std::string> failures;  // the texts of refused operations
    Disposable tweens;
    CompositeDisposable failureWatch;

private:
    ShopWorldOptions _options;
};

}  // namespace orvo::test
