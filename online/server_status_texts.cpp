#include "online/server_status_texts.h"

int ServerStepText(uint32_t status) {
    switch (status) {
        case 1:
        case 19:
            return 770;
        case 2:
            return 1465;
        case 18:
            return 1479;
        case 20:
            return 1480;
        case 21:
            return 1482;
        case 22:
            return 1481;
        case 400:
            return 1412;
        case 401:
            return 1413;
        default:
            return 0;
    }
}

int ServerResultText(uint32_t status) {
    switch (status) {
        case 3:
            return 0;
        case 4:
            return 1406;
        case 5:
            return 1407;
        case 6:
            return 776;
        case 7:
            return 1409;
        case 8:
            return 1410;
        case 9:
            return 1416;
        case 10:
            return 1417;
        case 11:
            return 1461;
        case 12:
            return 1422;
        case 13:
            // A refused or failed connection: told as such, not as a failed save (1423).
            return 776;
        case 14:
            return 1425;
        case 15:
            // An answer without rows: the server holds no copy; 1438 would
            // call the account locked.
            return static_cast<int>(2612199105u);
        case 17:
            return 1464;
        case 23:
            return static_cast<int>(2612199101u);
        case 24:
            return static_cast<int>(2612199102u);
        case 25:
            return static_cast<int>(2612199103u);
        case 26:
            return static_cast<int>(2612199104u);
        case 27:
            return static_cast<int>(2612198807u);
        case 28:
            return static_cast<int>(2612201102u);
        case 40:
            // A server copy with a row of another player or company.
            return static_cast<int>(2612211201u);
        case 29:
            return static_cast<int>(2612230206u);
        case 41:
            // A Save not sent: the copy would not come back.
            return static_cast<int>(2612270109u);
        case 42:
            // No identity file: nothing was sent.
            return static_cast<int>(2612180704u);
        case 200:
            return 1418;
        default:
            return 1408;
    }
}

XString NextStatusDots(int32_t& step) {
    switch (step) {
        case 2:
            return " .";
        case 3:
            return " ..";
        case 4:
            step = 0;
            return " ...";
        default:
            return "";
    }
}
