// The device context on QPainter (to come).
