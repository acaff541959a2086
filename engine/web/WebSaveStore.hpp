#pragma once
// A save record in the page's local storage, under one key; set aside under "<key>.bad".
// Browsers without storage (private modes, blocked cookies) read as Missing and fail to write.

#include "engine/platform/SaveStore.hpp"

namespace eng {

class WebSaveStore : public SaveStore {
public:
    explicit WebSaveStore(std::string key) : key_(std::move(key)) {}
    ReadResult Read(std::string& text, std::string& error) override;
    bool Write(const std::string& text, std::string& error) override;
    bool SetAside(std::string& error) override;
    std::string where() const override { return "localStorage['" + key_ + "']"; }

private:
    std::string key_;
};

}  // namespace eng
