// The house adverts as the window draws them (Xvfb, software GL).
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/SceneCatalogue.h"
#include "frontend/AdManager.h"
#include "platform/engine/Device.h"
#include "platform/engine/UI.h"
#include "platform/engine/World.h"
#include "platform/services/DeploymentSettings.h"
#include "sdl/SdlTestSupport.h"

namespace mk::test {
namespace {

float Luma(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

TEST(HouseAdRender, BannerOnTopAndFullScreenAdvertWithItsCloseButton) {
  std::string why;
  if (!EnsureDisplay(why)) GTEST_SKIP() << why;
  SetDeploymentSettings(DefaultDeploymentSettings());
  {
    SdlScene s;
    ASSERT_TRUE(s.ok()) << s.error();
    Application::SetSystemLanguage(SystemLanguage::Japanese);
    AdManager* ads = nullptr;
    SceneRegistry::Register("test_house_ad_render", [&] {
      GameObject* gp = GameObject::Create("GeneralParam");
      ads = gp->AddComponent<AdManager>();
      Object::DontDestroyOnLoad(gp);
    });
    ASSERT_TRUE(s.Load("test_house_ad_render"));
    ASSERT_TRUE(s.Load(SceneNames::Goal));
    s.StepSeconds(3.3f);
    Frame banner = s.Grab();
    // The banner's pale card, centred on the top edge, 320 x 50 of 1280 x 720.
    float k = static_cast<float>(banner.h) / 720.0f;
    EXPECT_GT(Luma(banner.Mean(banner.w / 2, static_cast<int>(8 * k), 3)), 0.85f);
    EXPECT_LT(Luma(banner.Mean(banner.w / 2, static_cast<int>(90 * k), 3)), 0.6f);  // the scene below it

    ads->DisplayInterstitial();
    s.Step(2);
    if (const char* dir = std::getenv("MIREKKO_SHOT_DIR")) s.backend().Screenshot(std::string(dir) + "/interstitial_ja.png");
    Frame full = s.Grab();
    // Dimmed everywhere around the card; the close button light in the top right corner.
    EXPECT_LT(Luma(full.Mean(static_cast<int>(60 * k), full.h / 2, 6)), 0.12f);
    EXPECT_GT(Luma(full.Mean(full.w - static_cast<int>(164 * k), static_cast<int>(32 * k), 1)), 0.85f);
    EXPECT_GT(Luma(full.Mean(full.w / 2 - static_cast<int>(350 * k), full.h / 2, 3)), 0.85f);  // the card

    Button* close = GameObject::Find(std::string(HouseAdClient::INTERSTITIAL_OBJECT_NAME) + "/Close")
                        ->GetComponent<Button>();
    UI::Click(close);
    s.Step(2);
    Frame after = s.Grab();
    EXPECT_GT(Luma(after.Mean(static_cast<int>(60 * k), after.h / 2, 6)), 0.12f);  // the scene again
  }
  ResetDeploymentSettings();
}

}  // namespace
}  // namespace mk::test
