/*
 * Stays in double until the value is known to fit, because casting NaN or an out-of-range double
 * to int is undefined.
 */
#include "UiScale.h"

#include <climits>
#include <cmath>

int ScaledSize(double value, double scale)
{
    const double product = std::trunc(value * scale);
    if (std::isnan(product))
        return 0;
    if (product >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (product <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(product);
}
