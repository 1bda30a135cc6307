// An older host class: only openSite has the method the game calls; the
// other five are missing or take different arguments, so their look-ups fail.
package jp.kvo.corvel.app.yarrowfell;

import java.util.ArrayList;
import java.util.List;

public final class YarrowfellProject {
    private static final List<String[]> calls = new ArrayList<>();

    private YarrowfellProject() {}

    public static void openSite(String url) {
        calls.add(new String[] {"openSite", "(Ljava/lang/String;)V", url});
    }

    public static void openTweetDialog(String text, String hashTag) {
        calls.add(new String[] {"openTweetDialog", "(Ljava/lang/String;Ljava/lang/String;)V"});
    }

    public static void showScoreCenter(int board) {
        calls.add(new String[] {"showScoreCenter", "(I)V"});
    }

    // Not static: GetStaticMethodID must not find it.
    public void loadAdmobInterstitial() {
        calls.add(new String[] {"loadAdmobInterstitial", "()V (instance)"});
    }

    public static int postScoreCenter(String boardId, String score) {
        calls.add(new String[] {"postScoreCenter", "(Ljava/lang/String;Ljava/lang/String;)I"});
        return 0;
    }

    public static int callCount() {
        return calls.size();
    }

    public static String[] call(int index) {
        return calls.get(index);
    }
}
