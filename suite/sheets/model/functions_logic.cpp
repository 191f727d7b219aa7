/*
 * Implements the conditional, boolean and type-testing functions; arguments are fetched one at a
 * time, so the conditionals and boolean chains ask only for the values they need.
 */
#include "formula_functions.h"

namespace sheets::fn {

CellValue ifFn(CallArgs &args)
{
    args.require(1);
    if (toBoolean(args.value(0))) {
        // Checked only when the condition holds; a false condition without a third argument gives
        // FALSE.
        args.require(2);
        return args.value(1);
    }
    return args.has(2) ? args.value(2) : CellValue::fromBool(false);
}

CellValue iferror(CallArgs &args)
{
    args.require(1);
    CellValue v = args.value(0);
    if (!v.isError())
        return v;
    // Without a fallback an error becomes an empty value.
    return args.has(1) ? args.value(1) : CellValue();
}

CellValue andFn(CallArgs &args)
{
    // A range argument counts as false, here and in orFn. Without arguments AND is true and OR is
    // false.
    for (int i = 0; i < args.count(); ++i)
        if (args.node(i).type == NodeType::Range || !toBoolean(args.value(i)))
            return CellValue::fromBool(false);
    return CellValue::fromBool(true);
}

CellValue orFn(CallArgs &args)
{
    for (int i = 0; i < args.count(); ++i)
        if (args.node(i).type != NodeType::Range && toBoolean(args.value(i)))
            return CellValue::fromBool(true);
    return CellValue::fromBool(false);
}

CellValue notFn(CallArgs &args)
{
    args.require(1);
    return CellValue::fromBool(!toBoolean(args.value(0)));
}

CellValue isnumber(CallArgs &args)
{
    args.require(1);
    return CellValue::fromBool(args.value(0).isNumber());
}

CellValue isblank(CallArgs &args)
{
    args.require(1);
    return CellValue::fromBool(args.value(0).isEmpty());
}

CellValue istext(CallArgs &args)
{
    args.require(1);
    const CellValue v = args.value(0);
    // A text that leadingNumber can read as a number is not reported as text.
    return CellValue::fromBool(v.isText() && !leadingNumber(v.text));
}

CellValue iserror(CallArgs &args)
{
    args.require(1);
    return CellValue::fromBool(args.value(0).isError());
}

} // namespace sheets::fn
