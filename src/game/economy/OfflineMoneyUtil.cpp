// Offline earnings: reference time, amount and the time-away text.
#include "game/economy/OfflineMoneyUtil.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "game/economy/GameDataManager.h"
#include "game/progress/StoredTime.h"
#include "game/startup/DateTools.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene.h"

namespace vel {

namespace {

// A stored timestamp; 0 ("never", with a log line) when the text is not one or lies outside the
// clock's years, where `now - last` would overflow.
std::int64_t ReadStamp(const char* key, const char*) {
  return StoredTime::Seconds(Prefs().GetString(key, "0"), key).value_or(0);
}

}  // namespace

std::int64_t OfflineMoneyUtil::GetLastTimeStampSeconds() {
  return ReadStamp(LAST_OPEN_TIMESTAMP, "reference");
}

std::int64_t OfflineMoneyUtil::GetLastPaidTimeStampSeconds() {
  return ReadStamp(LAST_PAID_TIMESTAMP, "end of the last paid span");
}

std::int64_t OfflineMoneyUtil::UnpaidAwaySeconds(std::int64_t last, std::int64_t now,
                                                 std::int64_t paidUntil) {
  return now - std::max(last, paidUntil);
}

void OfflineMoneyUtil::SaveLastTimeStampSeconds() {
  Prefs().SetString(LAST_OPEN_TIMESTAMP, std::to_string(DateTools::GetTimeStamp(true)));
}

int OfflineMoneyUtil::MoneyFor(std::int64_t awaySeconds, int production) {
  // Ten hours count as 4. Two hours at a production of 10 pay 2 * 3000 = 6000.
  float hours = std::clamp(static_cast<float>(awaySeconds) / 3600.0f, 0.5f, 4.0f);
  // 300 times the production in 64 bits: past about 7.2 million a second the 32-bit product
  // would wrap negative and charge the player.
  auto perHour = static_cast<float>(static_cast<double>(production) * 300.0);
  float money = std::nearbyint(hours * perHour);
  // As a float this limit is 2147483648, so whatever passes the test is small enough for the cast
  // to int.
  if (money >= 2147483647.0f) return 2147483647;
  if (money < 0) return 0;
  return static_cast<int>(money);
}

void OfflineMoneyUtil::CheckOfflineMoneyEarning(const std::function<void(int, int)>& callback) {
  std::int64_t now = DateTools::GetTimeStamp(true);
  std::int64_t last = GetLastTimeStampSeconds();
  std::int64_t paidUntil = GetLastPaidTimeStampSeconds();
  std::int64_t away = now - last;
  std::int64_t unpaid = UnpaidAwaySeconds(last, now, paidUntil);
  if (last != 0 && away >= kMinAwaySeconds && unpaid >= kMinAwaySeconds) {
    Node* container = SceneManager::Find("MainContainer");
    auto* manager = container ? container->GetComponent<GameDataManager>() : nullptr;
    int production = manager ? manager->GetAllAtomProduct() : 0;
    int money = MoneyFor(unpaid, production);
    int minutes = static_cast<int>(std::max<std::int64_t>(unpaid / 60, 0));
    // Marked paid before the pop-up opens: the amount is the player's from here on.
    Prefs().SetString(LAST_PAID_TIMESTAMP, std::to_string(now));
    if (callback) callback(money, minutes);
  } else if (last != 0 && away < 0) {
    Log("OfflineMoneyUtil: the clock is " + std::to_string(-away) +
        " s before the last visit; nothing is paid and the reference moves back");
  } else if (last != 0 && away >= kMinAwaySeconds) {
    Log("OfflineMoneyUtil: " + std::to_string(away - std::max<std::int64_t>(unpaid, 0)) +
        " s of the time away were paid for before (the clock was moved); only later time pays");
  }
  Prefs().SetString(LAST_OPEN_TIMESTAMP, std::to_string(now));
}

// 1565 minutes are one day and 125 minutes, giving "1d. 02:05:00". The seconds are a fixed 00
// because only minutes come in.
std::string OfflineMoneyUtil::AwayText(int minuteCount) {
  char buf[48];
  if (minuteCount >= 1440)
    std::snprintf(buf, sizeof buf, "%dd. %02d:%02d:00", minuteCount / 1440, minuteCount % 1440 / 60,
                  minuteCount % 60);
  else
    std::snprintf(buf, sizeof buf, "%02d:%02d:00", minuteCount / 60, minuteCount % 60);
  return buf;
}

}  // namespace vel
