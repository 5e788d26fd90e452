#pragma once
// Opens the privacy policy page in the browser.
namespace game {

class PrivacyPolicy {
public:
    static void Open();
};

} // namespace game
