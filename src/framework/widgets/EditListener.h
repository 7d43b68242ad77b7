/*
 * Lets an edit field's owner take the text on Return and filter input: EditWidgetText and
 * AllowChar must be written, while AllowKey and AllowText accept everything unless overridden.
 */
#pragma once
#include <cstdint>
#include <string>

#include "framework/widgets/KeyCode.h"

namespace Quib {

class EditListener {
public:
    virtual ~EditListener() = default;

    virtual void EditWidgetText(int32_t id, const std::string& text) = 0;
    virtual bool AllowKey(int32_t id, KeyCode key) {
        (void)id;
        (void)key;
        return true;
    }
    virtual bool AllowChar(int32_t id, char c) = 0;
    virtual bool AllowText(int32_t id, const std::string& text) {
        (void)id;
        (void)text;
        return true;
    }
};

} // namespace Quib
